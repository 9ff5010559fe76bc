// The playhead of one tween or sequence: timing (delay, duration, loops), ease, callbacks, pause,
// the end (completed or killed) and the target whose destruction stops it. Subclasses say what a
// position on the playhead means: a value between a start and an end, or children of a sequence.
// Not for direct use: the Tween handle and the factories build on it.
#pragma once

#include <functional>
#include <memory>

#include "platform/tasks/completion_source.h"
#include "platform/tween/ease.h"

namespace pv::tween {

enum class LoopMode {
  Restart,  // every loop plays from the start to the end
  Yoyo,     // every other loop plays back from the end to the start
};

namespace detail {

class TweenCore {
 public:
  virtual ~TweenCore() = default;

  // Settings, written through the Tween handle before the tween starts.
  double duration = 0;  // of one loop, seconds
  double delay = 0;     // before the first loop, seconds
  Ease ease = kDefaultEase;
  int loops = 1;  // -1: for ever
  LoopMode loopMode = LoopMode::Restart;
  bool unscaled = false;
  bool paused = false;
  std::function<void()> whenComplete;
  std::function<void()> whenUpdated;

  // What Kill(target) matches, and whose end stops the tween silently.
  const void* target = nullptr;
  std::weak_ptr<const void> targetLife;
  bool watchesTarget = false;

  bool nested = false;  // played by a sequence, not by the system
  bool ended() const { return ended_; }
  bool completed() const { return completed_; }
  bool begun() const { return begun_; }
  double elapsed() const { return elapsed_; }
  bool TargetGone() const { return watchesTarget && targetLife.expired(); }

  // Delay plus all loops; infinite for endless loops.
  double Span() const;
  // Moves the playhead by dt (the system's per-frame call); completes at the end of the span.
  void Advance(double dt);
  // Puts the playhead at `time` (0..Span) and applies the value there; calls whenUpdated.
  void Goto(double time);
  // Ends the tween. Completing first moves it to its end value and calls whenComplete.
  void End(bool complete);
  // Calls whenComplete, as when the playhead reaches the end (sequences call it for their children).
  void RunCompletion();
  // A task that ends with the tween, completed or killed.
  Task<void> AsTask();

 protected:
  // The playhead first passed the delay: capture start values.
  virtual void Begin() {}
  // Shows `progress` (0..1, before easing) of loop number `loop`.
  virtual void Render(double progress, int loop) = 0;

 private:
  // Ends it; a completed tween calls whenComplete, then the awaiting tasks resume.
  void Finish(bool completed);

  double elapsed_ = 0;
  bool begun_ = false;
  bool ended_ = false;
  bool completed_ = false;
  std::unique_ptr<TaskCompletionSource<>> done_;
};

}  // namespace detail
}  // namespace pv::tween
