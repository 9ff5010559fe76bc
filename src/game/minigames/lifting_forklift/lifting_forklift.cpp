/*
 * Chains timed moves of the forklift and its fork through completion callbacks, so a box goes from
 * arrival to reported result without any per-frame code here. A drive returns its duration, and
 * that number paces the fork when both must move in step. PlayLiftingAnimation stores the
 * predicted outcome in behaviour_, which the later animation callbacks read to choose what to
 * report. The injected bus and settings must be in place before a box is started. currentCargo_
 * stays set after a failure, and a retry works on it.
 */
#include "game/minigames/lifting_forklift/lifting_forklift.h"

#include <glm/geometric.hpp>
#include <stdexcept>

#include "game/levels/haptic_broker.h"
#include "platform/assets/registry.h"
#include "platform/tasks/waits.h"
#include "platform/tween/transform_tweens.h"

namespace palvex {

void LiftingForklift::Init(pv::di::SignalBus& signalBus, const LiftingForkliftSettings& settings) {
  signalBus_ = signalBus.handle();
  settings_ = &settings;
}

void LiftingForklift::OnEnable() {
  if (repeater) onAnimationEnd_ = repeater->OnAnimationComplete.Subscribe([this] { HandleAnimationEnd(); });
  if (signalBus_) {
    onCollectButton_ = signalBus_->Subscribe<CollectButtonSignal>(
        [this](const CollectButtonSignal& signal) { HandleCollectButtonSignal(signal); });
  }
}

void LiftingForklift::OnDisable() {
  if (repeater) repeater->OnAnimationComplete.Unsubscribe(onAnimationEnd_);
  if (signalBus_) signalBus_->Unsubscribe(onCollectButton_);
}

MarkerFork& LiftingForklift::Marker() const {
  if (!markerFork) throw std::logic_error("LiftingForklift: the field 'markerFork' is not set");
  return *markerFork;
}

pv::Transform& LiftingForklift::RealFork() const {
  if (!realFork) throw std::logic_error("LiftingForklift: the field 'realFork' is not set");
  return realFork->transform();
}

// Input is ignored until a first box has been assigned. StopSelection returns false while the
// tutorial still holds the marker; then there is no drive and no TutorialsDoneSignal, and the same
// box waits for the next press.
void LiftingForklift::HandleCollectButtonSignal(const CollectButtonSignal& signal) {
  if (!currentCargo_) return;
  if (signal.isMouseDown) {
    Marker().StartSelection(*currentCargo_);
  } else if (Marker().StopSelection()) {
    MoveToCargoForInteraction(*currentCargo_);
    signalBus_->Fire(TutorialsDoneSignal{});
  }
}

void LiftingForklift::MoveToNextCargo(FallenCargo& cargo) {
  currentCargo_ = pv::HandleOf(cargo);
  float duration = MoveForklift(cargo.PreparationPoint().position().z, settings_->ForkliftSpeed());
  // The fork is given the drive's duration so both finish together, and the controls come back
  // through the fork's completion callback.
  MoveRealFork(settings_->MinForkPosition().y, duration, [this] {
    signalBus_->Fire(SetControlsEnabledSignal{true});
    signalBus_->Fire(FirstTutorialEnableSignal{});
  });
}

void LiftingForklift::MoveToCargoForInteraction(FallenCargo& cargo) {
  MoveForklift(cargo.StartLiftingPoint().position().z, settings_->ForkliftSpeed(),
               [this, target = pv::HandleOf(cargo)] {
                 // The box is captured as a handle and tested on arrival, because it may have been
                 // destroyed during the drive.
                 if (target) PlayLiftingAnimation(*target);
               });
}

void LiftingForklift::PlayLiftingAnimation(FallenCargo& cargo) {
  float height = Marker().Height();
  // Must be set before the animation starts, since OnCargoAnimationDone reads it. The marker asks
  // the same PredicateNextBehaviour for its colour, so colour and outcome follow one rule.
  behaviour_ = cargo.PredicateNextBehaviour(height);
  cargo.PlayAnimationState(behaviour_, [this] { OnCargoAnimationDone(); }, cargo.DeficiencyAnimationDuration());
  if (behaviour_ == LiftingResult::Deficiency) {
    // The fork rises for as long as the box's animation, then snaps to its resting height before
    // the breakdown. The early return keeps the forklift from driving on to the end point.
    MoveRealFork(cargo.DeficiencyForkMaxHeight(), cargo.DeficiencyAnimationDuration(), [this] {
      pv::Vec3 fork = RealFork().localPosition();
      RealFork().SetLocalPosition({fork.x, settings_->MinForkPosition().y, fork.z});
      PlayDestroy();
    });
    return;
  }
  float duration = MoveForklift(cargo.EndLiftingPoint().position().z, settings_->ForkliftSpeed());
  MoveRealFork(height, duration);
}

float LiftingForklift::MoveForklift(float offset, float speed, std::function<void()> action) {
  pv::Vec3 position = transform().position();
  pv::Vec3 target{position.x, position.y, offset};
  // Target and position differ only in z, so going from z 1 to z 7 at 3 units per second gives 6 /
  // 3 = 2 seconds. The speed must be above zero.
  float duration = glm::length(target - position) / speed;
  pv::tween::Tween tween = pv::tween::Position(transform(), target, duration);
  if (action) tween.WhenComplete(std::move(action));
  return duration;
}

void LiftingForklift::MoveRealFork(float offset, float duration, std::function<void()> action) {
  pv::Transform& fork = RealFork();
  pv::Vec3 local = fork.localPosition();
  pv::tween::Tween tween = pv::tween::LocalPosition(fork, {local.x, offset, local.z}, duration);
  if (action) tween.WhenComplete(std::move(action));
}

void LiftingForklift::PlayDestroy() {
  HapticBroker::Vibrate(pv::sdk::HapticType::MediumImpact);
  if (animator) animator->SetTrigger(destructionState);
}

void LiftingForklift::OnCargoAnimationDone() {
  switch (behaviour_) {
    case LiftingResult::Ideal:
      HapticBroker::Vibrate(pv::sdk::HapticType::LightImpact);
      signalBus_->Fire(StageCompleteSignal{true, "ideal_lifting"});
      break;
    case LiftingResult::Satisfied:
      HapticBroker::Vibrate(pv::sdk::HapticType::LightImpact);
      signalBus_->Fire(StageCompleteSignal{true, "satisfying_lifting"});
      break;
    case LiftingResult::Overturn:
      HapticBroker::Vibrate(pv::sdk::HapticType::MediumImpact);
      pv::StartRoutine(*this, ReportAfter(kFailureReportDelayMs, {false, "cargo_overturn"}));
      break;
    case LiftingResult::Deficiency: break;  // the forklift's breakdown reports it
  }
}

void LiftingForklift::HandleAnimationEnd() {
  int delay = behaviour_ == LiftingResult::Deficiency ? kDeficiencyReportDelayMs : kFailureReportDelayMs;
  pv::StartRoutine(*this, ReportAfter(delay, {false, "insufficient_lifting_height"}));
}

// The signal is taken by value because the coroutine outlives the caller's temporary; a reference
// would dangle after the delay.
pv::Routine LiftingForklift::ReportAfter(int milliseconds, StageCompleteSignal signal) {
  co_await pv::Delay(milliseconds);
  signalBus_->Fire(signal);
}

void LiftingForklift::ResetStateOnContinue() {
  if (!currentCargo_) return;
  FallenCargo& cargo = *currentCargo_;
  cargo.ResetStateOnContinue();
  // Running tweens have to go first, or they would overwrite the positions set below and compete
  // with the new drive.
  pv::tween::Kill(transform());
  pv::tween::Kill(RealFork());
  pv::Vec3 position = transform().position();
  transform().SetPosition({position.x, position.y, cargo.PreparationPoint().position().z - 2});
  RealFork().SetLocalPosition(settings_->MinForkPosition());
  if (animator) animator->Play(idleState);
  // At speed 3 the 2 units take about 0.67 seconds. The fork is already at its target height, but
  // its tween still spans that time and its callback enables the controls again.
  MoveToNextCargo(cargo);
}

}  // namespace palvex

PV_REGISTER_COMPONENT(palvex::LiftingForklift, "LiftingForklift");
