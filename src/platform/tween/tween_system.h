// The tween system: an engine subsystem that advances every running tween once a frame in the
// Resume phase (after tasks and routines), by scaled game time, or by real time for Unscaled()
// tweens. Tweens started during the pass (from a callback) first move in the next frame. The tween
// factories reach it through Engine::Current() and attach it on first use.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/tween/tween_core.h"

namespace pv::tween {

// Where the tween hook sits among the Resume hooks: after the task scheduler.
constexpr int kResumeOrder = 100;

class TweenSystem : public Subsystem {
 public:
  explicit TweenSystem(Engine& engine);
  ~TweenSystem() override;

  void Add(std::shared_ptr<detail::TweenCore> tween);
  // Ends every running tween (not those inside sequences) whose target is `target`; returns how many.
  int Kill(const void* target, bool complete);
  int KillAll(bool complete);
  // Tweens started and not yet ended.
  int runningCount() const;

 private:
  void Update();
  int KillIf(const std::function<bool(const detail::TweenCore&)>& match, bool complete);

  Engine& engine_;
  std::vector<std::shared_ptr<detail::TweenCore>> tweens_;
  int hook_;
};

TweenSystem& Attach(Engine& engine);
// The tween system of Engine::Current(), attached on first use.
TweenSystem& Current();

}  // namespace pv::tween
