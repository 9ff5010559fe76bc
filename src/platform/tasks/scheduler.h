// The task scheduler: an engine subsystem that, in the Resume phase of every frame, runs the work
// posted to the main thread, then ends the real-time waits that are due (Delay), the next-frame
// waits, and the game-time waits that are due (GameDelay). It also keeps the routines running on
// components.
// Timed waits sit in min-heaps by due time, so pending waits cost almost nothing while none is
// due; next-frame waits sit in a plain list. The free functions of waits.h and routine.h reach it
// through Engine::Current() and attach it on first use; the application attaches it at start-up
// with tasks::Attach().
#pragma once

#include <memory>

#include "platform/engine/engine.h"
#include "platform/tasks/main_thread_queue.h"
#include "platform/tasks/routine_table.h"
#include "platform/tasks/timer_queue.h"

namespace pv::tasks {

// Where the scheduler's hook sits among the Resume hooks (tweens come after it).
constexpr int kResumeOrder = -100;

class Scheduler : public Subsystem {
 public:
  explicit Scheduler(Engine& engine);
  ~Scheduler() override;

  // Ends after `seconds` of real time, in the first frame whose clock has passed it (never the
  // current frame). Cancelling `token` ends it cancelled at once.
  Task<void> Delay(double seconds, const CancellationToken& token = {});
  // Ends after `seconds` of scaled game time, likewise.
  Task<void> GameDelay(double seconds);
  // Ends in the next frame.
  Task<void> NextFrame();

  RoutineTable& routines() { return routines_; }
  // Hand this to worker threads; it outlives the scheduler safely.
  const std::shared_ptr<MainThreadQueue>& mainThread() const { return mainThread_; }
  // Waits not yet due (including those of stopped routines and cancelled delays, dropped when due).
  std::size_t pendingWaits() const { return realTime_.size() + gameTime_.size() + nextFrame_.size(); }

 private:
  struct FrameWait {
    std::int64_t frame;  // when it was started
    std::shared_ptr<detail::TaskState<void>> state;
  };
  void RunResumePhase();
  void EndFrameWaits();

  Engine& engine_;
  std::shared_ptr<MainThreadQueue> mainThread_ = std::make_shared<MainThreadQueue>();
  TimerQueue realTime_;
  TimerQueue gameTime_;
  std::vector<FrameWait> nextFrame_;  // a plain list: every one of them ends next frame
  std::vector<FrameWait> ending_;
  RoutineTable routines_;
  int hook_;
};

// The engine's scheduler, added if it has none yet.
Scheduler& Attach(Engine& engine);
// The scheduler of Engine::Current(), attached on first use.
Scheduler& Current();
// The current engine's main-thread queue, to hand to worker threads; null when no engine runs.
std::shared_ptr<MainThreadQueue> MainThread();

}  // namespace pv::tasks
