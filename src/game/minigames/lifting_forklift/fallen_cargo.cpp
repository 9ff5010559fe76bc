/*
 * Takes a box from a fork height to its animated outcome and back to the caller.
 * PlayAnimationState stores the outcome and the callback and fires a trigger; the repeater's event
 * later reaches HandleAnimationEnd, which branches on the stored outcome and ends in RunCallback,
 * at once or after the slide. The repeater is listened to only while the component is enabled.
 * ResetStateOnContinue reverses the model swap and turns the animator back on.
 */
#include "game/minigames/lifting_forklift/fallen_cargo.h"

#include <stdexcept>
#include <utility>

#include "platform/assets/content.h"
#include "platform/assets/registry.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/tween/transform_tweens.h"

namespace palvex {

void FallenCargo::OnEnable() {
  if (repeater) onAnimationEnd_ = repeater->OnAnimationComplete.Subscribe([this] { HandleAnimationEnd(); });
}

void FallenCargo::OnDisable() {
  if (repeater) repeater->OnAnimationComplete.Unsubscribe(onAnimationEnd_);
  onAnimationEnd_ = 0;
}

pv::Transform& FallenCargo::Marker(const pv::Handle<pv::SceneObject>& marker, const char* field) const {
  if (!marker) throw std::logic_error(std::string("FallenCargo: the marker '") + field + "' of '" + sceneObject().name() + "' is not set");
  return marker->transform();
}

LiftingResult FallenCargo::PredicateNextBehaviour(float height) const {
  // Green goes first because it may lie inside yellow. With green 2 to 3 and yellow 1 to 4, a
  // height of 2.5 is Ideal, 3.5 Satisfied, 0.5 Deficiency and 4.5 Overturn.
  if (greenZone.Contains(height)) return LiftingResult::Ideal;
  if (yellowZone.Contains(height)) return LiftingResult::Satisfied;
  return height < yellowZone.minValue ? LiftingResult::Deficiency : LiftingResult::Overturn;
}

void FallenCargo::PlayAnimationState(LiftingResult result, std::function<void()> action, float speed) {
  callback_ = std::move(action);
  behaviour_ = result;
  if (!animator) {
    pv::log::Error("FallenCargo::PlayAnimationState(): '" + sceneObject().name() + "' has no animator");
    return;
  }
  switch (result) {
    case LiftingResult::Ideal: animator->SetTrigger(idealState); break;
    case LiftingResult::Satisfied: animator->SetTrigger(satisfiedState); break;
    case LiftingResult::Deficiency:
      // The parameter is a rate while `speed` is a duration, hence the inverse: 2 seconds gives
      // 0.5. The duration must be above zero, and the rate is set before the trigger so that it is
      // in place when the state starts.
      animator->SetFloat(kDeficiencySpeedParameter, 1 / speed);
      animator->SetTrigger(deficiencyGameover);
      break;
    case LiftingResult::Overturn: animator->SetTrigger(overturnGameover); break;
  }
}

void FallenCargo::HandleAnimationEnd() {
  if (behaviour_ == LiftingResult::Overturn) SpawnCrashedBox();
  if (behaviour_ == LiftingResult::Ideal || behaviour_ == LiftingResult::Satisfied) {
    PlayEndSuccessMovementTween();
  } else {
    RunCallback();
  }
}

void FallenCargo::SpawnCrashedBox() {
  if (!defaultBox || !crashBox) return;
  pv::Transform& box = defaultBox->transform();
  defaultBox->SetActive(false);
  pv::assets::InstantiateOptions options;
  options.parent = box.parent();
  pv::SceneObject& copy = engine().GetSubsystem<pv::assets::Content>().Instantiate(*crashBox, options);
  // The world pose is copied after parenting, so the smashed model appears where the intact one
  // stood.
  copy.transform().SetPositionAndRotation(box.position(), box.rotation());
  copy.SetActive(true);
  crashedBox_ = copy.handle();
}

void FallenCargo::PlayEndSuccessMovementTween() {
  if (!animator) return RunCallback();
  // The animator is switched off first so that it cannot pose the transform the slide is moving.
  animator->SetEnabled(false);
  pv::tween::LocalPositionX(animator->transform(), kSuccessEndTargetOffset, kSuccessEndAnimationDuration)
      .WhenComplete([this] { RunCallback(); });
}

// The callback may start the next lift, so it is taken out before it runs.
void FallenCargo::RunCallback() {
  if (auto action = std::exchange(callback_, nullptr)) action();
}

void FallenCargo::ResetStateOnContinue() {
  if (crashedBox_) engine().DestroyImmediate(*crashedBox_);
  crashedBox_ = {};
  if (defaultBox) defaultBox->SetActive(true);
  if (!animator) return;
  animator->SetEnabled(true);
  animator->Play(idleState);
}

}  // namespace palvex

PV_REGISTER_COMPONENT(palvex::FallenCargo, "FallenCargo");
