// Tweens: a value moving from where it is to an end value over a duration, along an ease curve.
//
//   tween::LocalMove(box.transform(), {0, 1, 0}, 0.3f).SetEase(tween::Ease::InOutCubic).OnComplete(done);
//   co_await tween::Scale(icon.transform(), 1.2f, 0.2f).AsTask();
//
// A Tween is a handle: copies control the same tween, and it may outlive it (controls on an ended
// tween do nothing). Settings are made right after creating it, before the first frame moves it;
// the start value is read when the delay is over. A tween ends by completing (its end value is
// set and OnComplete runs), by Kill() (OnComplete runs only when asked to complete), or silently
// when its target (scene object or component) is destroyed. Main thread only.
// Factories: transform_tweens.h, value_tweens.h; sequences: Sequence below.
#pragma once

#include <functional>
#include <memory>

#include "platform/tasks/task.h"
#include "platform/tween/ease.h"
#include "platform/tween/tweener.h"

namespace pv {
class SceneObject;
}

namespace pv::tween {

namespace detail {
class SequenceTweener;
}

class Tween {
 public:
  Tween() = default;
  explicit Tween(std::shared_ptr<detail::Tweener> tweener) : tweener_(std::move(tweener)) {}

  // False for a default-constructed handle.
  explicit operator bool() const { return tweener_ != nullptr; }

  Tween& SetEase(Ease ease);
  Tween& SetDelay(float seconds);
  // Plays `loops` times in all (-1: for ever, until killed).
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  Tween& OnComplete(std::function<void()> callback);
  // Runs after every change of the value.
  Tween& OnUpdate(std::function<void()> callback);
  // Counts real time instead of game time (for animations while the game is paused).
  Tween& SetIgnoreTimeScale(bool ignore = true);

  void Pause();
  void Play();
  // Ends the tween; with `complete` it first jumps to the end and runs OnComplete.
  void Kill(bool complete = false);
  void Complete() { Kill(true); }

  // Started and not yet ended.
  bool IsActive() const { return tweener_ && !tweener_->ended(); }
  bool IsPlaying() const { return IsActive() && !tweener_->paused; }
  bool IsComplete() const { return tweener_ && tweener_->completed(); }
  float duration() const;
  float elapsed() const;

  // Ends when the tween ends: completed, killed, or stopped by its target's end.
  Task<void> AsTask() const;

 protected:
  friend class Sequence;
  detail::Tweener& Get(const char* function) const;
  std::shared_ptr<detail::Tweener> tweener_;
};

// Tweens and callbacks on one timeline, itself a tween (loops, ease, delay, kill, AsTask). A tween
// put into a sequence is played by it and must not have started yet; endless loops cannot be nested.
class Sequence : public Tween {
 public:
  // An empty running sequence; fill it in the same frame.
  Sequence();

  // After everything so far.
  Sequence& Append(const Tween& tween);
  // At the start of the item added last.
  Sequence& Join(const Tween& tween);
  Sequence& Insert(float atSeconds, const Tween& tween);
  Sequence& AppendInterval(float seconds);
  Sequence& PrependInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& InsertCallback(float atSeconds, std::function<void()> callback);

 private:
  detail::SequenceTweener& sequence() const;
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
// Registers a new tweener with the current engine's tween system and hands out its handle.
Tween Start(std::shared_ptr<Tweener> tweener, float duration);
}  // namespace detail

}  // namespace pv::tween
