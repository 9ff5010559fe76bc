// Tweens: a value moving from where it is to an end value over a duration, along an ease curve.
//
//   tween::LocalPosition(box.transform(), {0, 1, 0}, 0.3f).Eased(tween::Ease::InOutCubic).WhenComplete(done);
//   co_await tween::LocalScale(icon.transform(), 1.2f, 0.2f).AsTask();
//
// A Tween is a handle: copies control the same tween, and it may outlive it (controls on an ended
// tween do nothing). Settings are made right after creating it, before the first frame moves it;
// the start value is read when the delay is over. A tween ends by completing (its end value is
// set and WhenComplete runs), by Kill() (WhenComplete runs only when asked to complete), or silently
// when its target (scene object or component) is destroyed. Main thread only.
// Factories: transform_tweens.h, property_tweens.h; sequences: Sequence below.
#pragma once

#include <functional>
#include <memory>

#include "platform/tasks/task.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween_core.h"

namespace pv {
class SceneObject;
}

namespace pv::tween {

namespace detail {
class SequenceCore;
}

class Tween {
 public:
  Tween() = default;
  explicit Tween(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}

  // False for a default-constructed handle.
  explicit operator bool() const { return core_ != nullptr; }

  Tween& Eased(Ease ease);
  Tween& Delayed(float seconds);
  // Plays `loops` times in all (-1: for ever, until killed).
  Tween& Looped(int loops, LoopMode mode = LoopMode::Restart);
  Tween& WhenComplete(std::function<void()> callback);
  // Runs after every change of the value.
  Tween& WhenUpdated(std::function<void()> callback);
  // Counts real time instead of game time (for animations while the game is paused).
  Tween& Unscaled(bool unscaled = true);

  void Pause();
  void Resume();
  // Ends the tween; with `complete` it first jumps to the end and runs WhenComplete.
  void Kill(bool complete = false);

  // Started and not yet ended.
  bool running() const { return core_ && !core_->ended(); }
  bool playing() const { return running() && !core_->paused; }
  bool completed() const { return core_ && core_->completed(); }
  float duration() const;
  float elapsed() const;

  // Ends when the tween ends: completed, killed, or stopped by its target's end.
  Task<void> AsTask() const;

 protected:
  friend class Sequence;
  detail::TweenCore& Get(const char* function) const;
  std::shared_ptr<detail::TweenCore> core_;
};

// Tweens and callbacks on one timeline, itself a tween (loops, ease, delay, kill, AsTask). A tween
// put into a sequence is played by it and must not have started yet; endless loops cannot be nested.
class Sequence : public Tween {
 public:
  // An empty running sequence; fill it in the same frame.
  Sequence();

  // After everything so far.
  Sequence& Then(const Tween& tween);
  // At the start of the item added last.
  Sequence& With(const Tween& tween);
  Sequence& At(float atSeconds, const Tween& tween);
  // A pause after everything so far.
  Sequence& Wait(float seconds);
  // A pause before everything so far.
  Sequence& LeadIn(float seconds);
  // Runs `callback` when the playhead passes the end of everything so far.
  Sequence& Call(std::function<void()> callback);
  Sequence& CallAt(float atSeconds, std::function<void()> callback);

 private:
  detail::SequenceCore& sequence() const;
  void Nest(const char* function, double at, const Tween& tween);
};

// Kills the running tweens whose target is `target` (a transform, scene object or component);
// killing a scene object's tweens includes those of its transform. Returns how many ended.
int KillTarget(const void* target, bool complete = false);
template <typename T>
int Kill(const T& target, bool complete = false) {
  return KillTarget(&target, complete);
}
int Kill(SceneObject& object, bool complete = false);
int KillAll(bool complete = false);

namespace detail {
// Registers a new core with the current engine's tween system and hands out its handle.
Tween Start(std::shared_ptr<TweenCore> core, float duration);
}  // namespace detail

}  // namespace pv::tween
