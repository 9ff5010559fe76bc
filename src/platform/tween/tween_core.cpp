#include "platform/tween/tween_core.h"

#include <cmath>
#include <limits>

namespace pv::tween::detail {

namespace {
// Frame times are sums of doubles; this keeps a 0.1 s tween of 1/60 s frames at six frames.
constexpr double kTimeTolerance = 1e-6;
}  // namespace

double TweenCore::Span() const {
  return loops < 0 ? std::numeric_limits<double>::infinity() : delay + duration * loops;
}

void TweenCore::Advance(double dt) {
  if (ended_ || paused) return;
  if (TargetGone()) {
    Finish(false);
    return;
  }
  elapsed_ += dt;
  bool finishing = elapsed_ >= Span() - kTimeTolerance;
  Goto(finishing ? Span() : elapsed_);
  if (finishing && !ended_) Finish(true);  // whenUpdated may have ended it
}

void TweenCore::Goto(double time) {
  elapsed_ = time;
  if (time < delay) {
    if (begun_) Render(0, 0);  // a sequence rewinding into the delay
    return;
  }
  if (!begun_) {
    begun_ = true;
    Begin();
  }
  double local = time - delay;
  int loop = 0;
  double progress = 1;
  if (loops >= 0 && local >= duration * loops - kTimeTolerance) {
    loop = loops - 1;  // the very end of the last loop
  } else if (duration > 0) {
    double cycles = local / duration;
    loop = int(std::floor(cycles));
    progress = cycles - loop;
  }
  bool backwards = loopMode == LoopMode::Yoyo && loop % 2 == 1;
  Render(backwards ? 1 - progress : progress, loop);
  if (whenUpdated) whenUpdated();
}

void TweenCore::End(bool complete) {
  if (ended_) return;
  bool targetGone = TargetGone();
  if (complete && !targetGone) Goto(loops < 0 ? delay + duration : Span());
  Finish(complete && !targetGone);
}

void TweenCore::RunCompletion() {
  if (whenComplete) whenComplete();
}

Task<void> TweenCore::AsTask() {
  if (ended_) return CompletedTask();
  if (!done_) done_ = std::make_unique<TaskCompletionSource<>>();
  return done_->task();
}

void TweenCore::Finish(bool completed) {
  ended_ = true;  // first, so that the callback cannot end it twice
  completed_ = completed;
  if (completed) RunCompletion();
  if (done_) done_->SetResult();
}

}  // namespace pv::tween::detail
