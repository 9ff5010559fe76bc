/*
 * Plays child tweens and callbacks along one timeline in seconds. Add, CallAt and Shift lay the
 * items out and keep the duration long enough; Render turns eased progress into a time, passes it
 * to the children through Place, and then runs the callbacks lying between the old and new
 * playhead.
 */
#include "platform/tween/sequence_core.h"

#include <algorithm>

namespace pv::tween::detail {

void SequenceCore::Add(double at, std::shared_ptr<TweenCore> child) {
  duration = std::max(duration, at + child->Span());
  lastStart_ = at;
  children_.push_back({at, std::move(child)});
}

void SequenceCore::CallAt(double at, std::function<void()> callback) {
  duration = std::max(duration, at);
  lastStart_ = at;
  callbacks_.push_back({at, std::move(callback)});
}

void SequenceCore::Shift(double seconds) {
  for (Child& child : children_) child.start += seconds;
  for (Callback& callback : callbacks_) callback.at += seconds;
  duration += seconds;
  lastStart_ += seconds;
}

void SequenceCore::Render(double progress, int loop) {
  double time = Evaluate(ease, float(progress)) * duration;
  if (loop != loop_ && loopMode == LoopMode::Restart) {
    // Rewinding runs backwards so that, when two children drive the same property, the earlier
    // child writes its start value last.
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
      if (it->tween->begun() && !it->tween->TargetGone()) it->tween->Goto(0);
      it->reachedEnd = false;
    }
    // A position before 0 makes the new loop count as forward and lets a callback at time 0 run
    // again.
    position_ = -1;
  }
  loop_ = loop;
  bool forward = time >= position_;
  if (forward) {
    for (Child& child : children_) Place(child, time, true);
  } else {
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) Place(*it, time, false);
  }
  double from = position_;
  position_ = time;
  for (size_t i = 0; i < callbacks_.size(); ++i) {
    double at = callbacks_[i].at;
    // The old position is excluded and the new one included: moving 0.4 to 0.5 runs a callback at
    // 0.5, and the next step from 0.5 does not repeat it.
    bool passed = forward ? (from < at && at <= time) : (time <= at && at < from);
    if (passed) callbacks_[i].callback();
  }
}

void SequenceCore::Place(Child& child, double time, bool forward) {
  TweenCore& tween = *child.tween;
  // A child ahead of the playhead stays untouched, so its start value is not captured too early.
  if (tween.TargetGone() || (time < child.start && !tween.begun())) return;
  double span = tween.Span();
  double local = std::clamp(time - child.start, 0.0, span);
  // An unmoved child is skipped unless its completion is still due, as for a zero-length child
  // after a restart, whose local time stays 0.
  if (tween.begun() && local == tween.elapsed() && !(local >= span && !child.reachedEnd)) return;
  tween.Goto(local);
  if (local < span) {
    child.reachedEnd = false;
  } else if (forward && !child.reachedEnd) {
    child.reachedEnd = true;
    tween.RunCompletion();
  }
}

}  // namespace pv::tween::detail
