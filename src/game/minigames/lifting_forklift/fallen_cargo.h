// FallenCargo: a fallen box of the lifting game, on the root of each box template (big and
// normal). It says what a fork height does to it (its green and yellow zones), plays the lift's
// outcome on its animator and tells the forklift when that animation is over: a box lifted ideally
// or acceptably stands up, then slides away (0.5 s); an overturned one is replaced by its smashed
// model; one not lifted plays its failed animation at the rate the forklift's strain asks for.
// Its clips end with an "InvokeEvent" animation event for its repeater, which ends the animation.
// Editor-set: "animator", "repeater", "defaultBox" (the intact model), "crashBox" (the template of
// the smashed model), the five state names (triggers of the same names), "deficiencyForkMaxHeight",
// "deficiencyAnimationDuration", the markers "preparationPoint", "startLiftingPoint",
// "endLiftingPoint" (only their world z counts) and the zones "greenZone" and "yellowZone".
// Depends on the engine core, platform/anim, platform/tween, platform/assets and the shared
// animation-event relay of the forklift games.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "game/minigames/lifting_forklift/lifting_signals.h"
#include "game/minigames/loading_forklift/animation_event_repeater.h"
#include "game/minigames/lifting_forklift/zone_limits.h"
#include "platform/anim/animator.h"
#include "platform/assets/fields.h"
#include "platform/assets/template.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/scene_object.h"

namespace palvex {

class FallenCargo : public pv::Component {
 public:
  static constexpr float kSuccessEndAnimationDuration = 0.5f;
  static constexpr float kSuccessEndTargetOffset = -5;
  static constexpr const char* kDeficiencySpeedParameter = "deficiency_speed";

  // Green before yellow, both inclusive; outside them, below yellow is Deficiency, anything else
  // Overturn.
  LiftingResult PredicateNextBehaviour(float height) const;
  // Remembers the outcome and what to run when its animation is over, and starts that animation;
  // `speed` is the length in seconds the failed (too low) animation is stretched to.
  void PlayAnimationState(LiftingResult result, std::function<void()> action, float speed);
  // The animation of the outcome is over: the smashed model replaces an overturned box, a lifted one
  // slides away; then (after the slide) the stored action runs.
  void HandleAnimationEnd();
  // After a revive: back to the intact box, idle.
  void ResetStateOnContinue();

  pv::Transform& PreparationPoint() const { return Marker(preparationPoint, "preparationPoint"); }
  pv::Transform& StartLiftingPoint() const { return Marker(startLiftingPoint, "startLiftingPoint"); }
  pv::Transform& EndLiftingPoint() const { return Marker(endLiftingPoint, "endLiftingPoint"); }
  float DeficiencyForkMaxHeight() const { return deficiencyForkMaxHeight; }
  float DeficiencyAnimationDuration() const { return deficiencyAnimationDuration; }
  LiftingResult behaviour() const { return behaviour_; }
  pv::SceneObject* crashedBox() const { return crashedBox_.get(); }

  pv::Handle<pv::anim::Animator> animator;
  pv::Handle<AnimationEventRepeater> repeater;
  pv::Handle<pv::SceneObject> defaultBox;
  std::shared_ptr<const pv::assets::Template> crashBox;
  std::string idleState = "idle";
  std::string satisfiedState = "done_satisfactory";
  std::string idealState = "done_ideally";
  std::string overturnGameover = "gameover_overturn";
  std::string deficiencyGameover = "gameover_deficiency";
  float deficiencyForkMaxHeight = 0.65f;
  float deficiencyAnimationDuration = 1;
  pv::Handle<pv::SceneObject> preparationPoint;
  pv::Handle<pv::SceneObject> startLiftingPoint;
  pv::Handle<pv::SceneObject> endLiftingPoint;
  ZoneLimits greenZone;
  ZoneLimits yellowZone;

  void VisitFields(pv::assets::FieldReader& f) {
    f("animator", animator)("repeater", repeater)("defaultBox", defaultBox)("crashBox", crashBox)(
        "idleState", idleState)("satisfiedState", satisfiedState)("idealState", idealState)(
        "overturnGameover", overturnGameover)("deficiencyGameover", deficiencyGameover)(
        "deficiencyForkMaxHeight", deficiencyForkMaxHeight)("deficiencyAnimationDuration", deficiencyAnimationDuration)(
        "preparationPoint", preparationPoint)("startLiftingPoint", startLiftingPoint)("endLiftingPoint", endLiftingPoint)(
        "greenZone", greenZone)("yellowZone", yellowZone);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  pv::Transform& Marker(const pv::Handle<pv::SceneObject>& marker, const char* field) const;
  void PlayEndSuccessMovementTween();
  void SpawnCrashedBox();
  void RunCallback();

  LiftingResult behaviour_ = LiftingResult::Ideal;
  std::function<void()> callback_;
  pv::Handle<pv::SceneObject> crashedBox_;
  pv::ConnectionId onAnimationEnd_ = 0;
};

}  // namespace palvex
