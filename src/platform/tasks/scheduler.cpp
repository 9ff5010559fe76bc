/*
 * Turns delays and next-frame waits into tasks and ends them in the engine's Resume phase. Each
 * wait records the frame it started in, and a timed one its due time on the real or game clock as
 * well.
 */
#include "platform/tasks/scheduler.h"

#include <stdexcept>

namespace pv::tasks {

namespace {
// The one engine's scheduler, so that every wait does not look it up by type.
Scheduler* current = nullptr;
}  // namespace

Scheduler::Scheduler(Engine& engine)
    : engine_(engine),
      routines_(engine),
      hook_(engine.AddHook(FramePhase::Resume, [this] { RunResumePhase(); }, kResumeOrder)) {
  current = this;
}

Scheduler::~Scheduler() {
  // Cleared only while it still points here, since a scheduler constructed later may have replaced
  // it.
  if (current == this) current = nullptr;
  engine_.RemoveHook(hook_);
  for (FrameWait& wait : nextFrame_) wait.state->Abandon();
}

Task<void> Scheduler::Delay(double seconds, const CancellationToken& token) {
  const Time& time = engine_.time();
  return realTime_.Add(time.unscaledTime + seconds, time.frameCount, token);
}

Task<void> Scheduler::GameDelay(double seconds) {
  const Time& time = engine_.time();
  return gameTime_.Add(time.time + seconds, time.frameCount);
}

Task<void> Scheduler::NextFrame() {
  auto state = std::make_shared<detail::TaskState<void>>();
  nextFrame_.push_back({engine_.time().frameCount, state});
  return Task<void>(std::move(state));
}

void Scheduler::RunResumePhase() {
  const Time& time = engine_.time();
  mainThread_->Drain();
  realTime_.Fire(time.unscaledTime, time.frameCount);
  EndFrameWaits();
  gameTime_.Fire(time.time, time.frameCount);
}

void Scheduler::EndFrameWaits() {
  // Waits started in this frame (before this phase, or by what ends here) stay for the next one.
  std::int64_t frame = engine_.time().frameCount;
  // Ending a wait may call NextFrame(), which appends to nextFrame_, so the loop walks the swapped
  // list. In frame 8 a wait from frame 7 ends, while one from frame 8 goes back until frame 9.
  ending_.swap(nextFrame_);
  for (FrameWait& wait : ending_) {
    if (wait.frame < frame) {
      wait.state->TryFinish(TaskStatus::RanToCompletion);
    } else {
      nextFrame_.push_back(std::move(wait));
    }
  }
  ending_.clear();
}

Scheduler& Attach(Engine& engine) {
  if (Scheduler* found = engine.FindSubsystem<Scheduler>()) return *found;
  return engine.AddSubsystem(std::make_unique<Scheduler>(engine));
}

Scheduler& Current() { return current ? *current : Attach(Engine::Current()); }

// A TaskCompletionSource constructed while this returns null ends its task directly on the calling
// thread.
std::shared_ptr<MainThreadQueue> MainThread() {
  Engine* engine = Engine::TryCurrent();
  return engine ? Attach(*engine).mainThread() : nullptr;
}

}  // namespace pv::tasks
