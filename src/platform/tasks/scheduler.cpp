#include "platform/tasks/scheduler.h"

#include <stdexcept>

namespace pv::tasks {

Scheduler::Scheduler(Engine& engine)
    : engine_(engine),
      routines_(engine),
      hook_(engine.AddHook(FramePhase::Resume, [this] { RunResumePhase(); }, kResumeOrder)) {}

Scheduler::~Scheduler() { engine_.RemoveHook(hook_); }

Task<void> Scheduler::Delay(double seconds, const CancellationToken& token) {
  const Time& time = engine_.time();
  return realTime_.Add(time.unscaledTime + seconds, time.frameCount, token);
}

Task<void> Scheduler::WaitForSeconds(double seconds) {
  const Time& time = engine_.time();
  return gameTime_.Add(time.time + seconds, time.frameCount);
}

void Scheduler::RunResumePhase() {
  const Time& time = engine_.time();
  mainThread_->Drain();
  realTime_.Fire(time.unscaledTime, time.frameCount);
  gameTime_.Fire(time.time, time.frameCount);
}

Scheduler& Attach(Engine& engine) {
  if (Scheduler* found = engine.FindSubsystem<Scheduler>()) return *found;
  return engine.AddSubsystem(std::make_unique<Scheduler>(engine));
}

Scheduler& Current() { return Attach(Engine::Current()); }

std::shared_ptr<MainThreadQueue> MainThread() {
  Engine* engine = Engine::TryCurrent();
  return engine ? Attach(*engine).mainThread() : nullptr;
}

}  // namespace pv::tasks
