// LoadingForkliftCargo: the load the forklift carries, a few rigid bodies kept kinematic while
// carried. InvokeFire throws it: the animator stops, and each body in turn becomes dynamic and gets
// a velocity change of `force` times a random factor of 0.7 to 1.2 (the factors multiply from one
// body to the next) and a spin of that force times 100 or -100. The two failure routines run their
// callback 2 s after they start, or earlier when the repeater relays the end of the load's own
// animation while that callback is stored; either way it runs once, and not at all once the load
// is destroyed.
// The trigger names are kept for the animator; the load's own operations do not set them.
// Depends on the engine core, platform/anim, platform/physics, platform/tasks and
// AnimationEventRepeater.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/minigames/loading_forklift/animation_event_repeater.h"
#include "platform/anim/animator.h"
#include "platform/assets/fields.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"
#include "platform/physics/rigidbody.h"
#include "platform/tasks/task.h"

namespace palvex {

class LoadingForkliftCargo : public pv::Component {
 public:
  using Callback = std::function<void()>;
  static constexpr int kGameOverDelayMs = 2000;

  void InvokeFire(pv::Vec3 force);
  void PlayTopGameOver(Callback callback) { PlayGameOver(std::move(callback)); }
  void PlayBottomGameOver(Callback callback) { PlayGameOver(std::move(callback)); }

  pv::Handle<pv::anim::Animator> animator;
  pv::Handle<AnimationEventRepeater> repeater;
  std::vector<pv::Handle<pv::physics::Rigidbody>> cargo;
  std::string bottomGameOver = "bottom_gameover";
  std::string topGameOver = "top_gameover";

  void VisitFields(pv::assets::FieldReader& f) {
    f("animator", animator)("repeater", repeater)("cargo", cargo)("bottomGameOver", bottomGameOver)("topGameOver", topGameOver);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnAnimationComplete() { RunCallbackOnce(); }
  void RunCallbackOnce() {
    if (Callback callback = std::exchange(callback_, nullptr)) callback();
  }
  // Runs the stored callback after the delay unless the load is gone by then.
  static pv::Task<void> PlayGameOverAfterDelay(pv::Handle<LoadingForkliftCargo> self);
  void PlayGameOver(Callback callback);

  Callback callback_;
  pv::ConnectionId animationComplete_ = 0;
};

}  // namespace palvex
