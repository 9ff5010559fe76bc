/*
 * Turns lever and button signals into movement, and plays the ending of an attempt as a chain of
 * tweens and routines. Lever signals change a stored state, which is then mapped to a position.
 * Update keeps isInRange current, and a press combines it with the fork's height to pick the
 * ending. Each step starts the next when it completes, and the last one fires GameCompleteSignal.
 * Init has to come before OnEnable, which subscribes to nothing without a bus.
 */
#include "game/minigames/loading_forklift/loading_forklift.h"

#include <algorithm>
#include <cmath>

#include "game/levels/haptic_broker.h"
#include "game/levels/utilities.h"
#include "platform/assets/registry.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/tasks/waits.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tween.h"

namespace palvex {

PV_REGISTER_COMPONENT(LoadingForklift, "LoadingForklift");

void LoadingForklift::Init(pv::di::SignalBus& signalBus, const LoadingForkliftSettings& settings) {
  signalBus_ = signalBus.handle();
  settings_ = &settings;
}

void LoadingForklift::OnEnable() {
  if (!signalBus_) return;
  vertical_ = signalBus_->Subscribe<VerticalInputSignal>([this](const VerticalInputSignal& s) { HandleVerticalInput(s); });
  horizontal_ = signalBus_->Subscribe<HorizontalInputSignal>([this](const HorizontalInputSignal& s) { HandleHorizontalInput(s); });
  collect_ = signalBus_->Subscribe<CollectButtonSignal>([this](const CollectButtonSignal&) { HandleCollectButtonSignal(); });
}

void LoadingForklift::OnDisable() {
  if (!signalBus_) return;
  signalBus_->Unsubscribe(vertical_);
  signalBus_->Unsubscribe(horizontal_);
  signalBus_->Unsubscribe(collect_);
}

// An input of 0.5 is the lever's rest position and leaves the state alone. With input 0.75, speed
// 0.4 and a frame of 0.02 s, the step is 0.5 * 0.4 * 0.02 = 0.004, so 0.5 becomes 0.504.
float LoadingForklift::ClampState(float state, float inputValue, float speed) const {
  return std::clamp(state + Utilities::Convert01(inputValue) * speed * float(engine().time().deltaTime), 0.0f, 1.0f);
}

void LoadingForklift::HandleHorizontalInput(const HorizontalInputSignal& signal) {
  xState = ClampState(xState, signal.Value, settings_->MovementDuration());
  MoveTruck(xState);
}

void LoadingForklift::HandleVerticalInput(const VerticalInputSignal& signal) {
  yState = ClampState(yState, signal.Value, settings_->ElevationDuration());
  MoveFork(yState);
}

void LoadingForklift::MoveTruck(float state) {
  transform().SetPosition(glm::mix(rightPoint->transform().position(), leftPoint->transform().position(), state));
}

void LoadingForklift::MoveFork(float state) {
  fork->transform().SetLocalPosition(glm::mix(settings_->MinForkPosition(), settings_->MaxForkPosition(), state));
}

bool LoadingForklift::ChekForkInCorrectState() const {
  float height = fork->transform().position().y;
  return height > storageRack->BottomLimitPoint().position().y && height < storageRack->TopLimitPoint().position().y;
}

void LoadingForklift::CheckIsInDistance() {
  if (!storageRack || !forkOrigin || !signalBus_) return;
  // The test runs in the boundary point's own frame, so that object's rotation decides which side
  // counts as inside.
  pv::Vec3 local = storageRack->BoundaryPoint().InverseTransformPoint(forkOrigin->transform().position());
  bool inRange = local.z > 0;
  // Fires on changes only. As isInRange starts false, a forklift that begins outside sends nothing
  // until it first enters.
  if (inRange == isInRange) return;
  isInRange = inRange;
  signalBus_->Fire(ForkInZoneSignal(inRange));
}

void LoadingForklift::PredicateForkLevel() {
  if (isInRange) {
    float height = fork->transform().position().y;
    StorageRack& rack = *storageRack;
    if (height > rack.TopLimitPoint().position().y) {
      UnloadCargo(rack.TopGameOverPoint(), settings_->GameOverDistance(), [this] { pv::StartRoutine(*this, GameOverAfterDelay(true)); });
    } else if (height < rack.BottomLimitPoint().position().y) {
      UnloadCargo(rack.BottomGameOverPoint(), settings_->GameOverDistance(), [this] { pv::StartRoutine(*this, GameOverAfterDelay(false)); });
    } else {
      UnloadCargo(rack.UnloadingPoint(), settings_->GameCompleteDistance(), [this] { Unloaded(); });
    }
  } else {
    PlayLeapGameOver();
  }
  // Sent for every ending. Lever input would otherwise keep setting the positions that the tweens
  // are moving.
  signalBus_->Fire(SetControlsEnabledSignal(false));
}

void LoadingForklift::UnloadCargo(pv::Transform& point, float offset, Action action) {
  pv::Transform& forkTransform = fork->transform();
  // The point's y in the fork's frame is the height still to cover: a fork at local y 1.2 with the
  // point 0.3 above it goes to 1.5. Adding it to the local y relies on the fork being neither
  // scaled nor tilted against its parent.
  float rise = forkTransform.InverseTransformPoint(point.position()).y;
  pv::tween::LocalPositionY(forkTransform, forkTransform.localPosition().y + rise, settings_->ForkUnloadingTweenDuration());
  pv::Vec3 at = transform().position();
  pv::Vec3 end{at.x, at.y, storageRack->transform().position().z + offset};
  // Both tweens run at once, but the action waits for the forklift's alone.
  pv::tween::Position(transform(), end, settings_->ForkliftUnloadingTweenDuration()).WhenComplete(std::move(action));
}

void LoadingForklift::Unloaded() {
  // The load changes parent before the forklift backs away; left under the fork, it would travel
  // back with it.
  if (cargo) cargo->transform().SetParent(&storageRack->transform(), true);
  HapticBroker::Vibrate(pv::sdk::HapticType::LightImpact);
  float offset = settings_->AfterUnloadingTweenOffset();
  MakeLeap(offset, std::abs(offset) / settings_->AfterUnloadingTweenSpeed(), Complete(true, ""));
}

pv::Routine LoadingForklift::GameOverAfterDelay(bool forkAbove) {
  // This one delay serves both failures, despite its name. The load's own wait, up to 2 s, follows
  // it before the result is fired.
  co_await pv::GameDelay(settings_->TopGameOverDelay());
  if (forkAbove) {
    storageRack->PlayTopGameOver(nullptr);
    HapticBroker::Vibrate(pv::sdk::HapticType::MediumImpact);
    if (cargo) cargo->PlayTopGameOver(Complete(false, kForkAbove));
  } else {
    storageRack->PlayBottomGameOver(nullptr);
    HapticBroker::Vibrate(pv::sdk::HapticType::MediumImpact);
    if (cargo) cargo->PlayBottomGameOver(Complete(false, kForkBelow));
  }
}

void LoadingForklift::PlayLeapGameOver() {
  float ahead = fork->transform().InverseTransformPoint(storageRack->FaceLimitPoint().position()).z;
  float safe = settings_->DashPositionOffset() + settings_->DashSafeDistance();
  float dash = settings_->DashPositionOffset();
  float dashSpeed = settings_->DashSpeed();
  // Captures the distances by value because it may run from a tween's completion, after this
  // method has returned.
  auto lunge = [this, dash, dashSpeed] {
    MakeLeap(dash, dash / dashSpeed, [this] { pv::StartRoutine(*this, FireCargo(settings_->DelayAfterDash())); });
  };
  // Backs up just enough for the lunge to stop dashSafeDistance short of the rack. With a dash of
  // 1, a safe distance of 0.5 and the face 1.2 ahead, it moves by 1.2 - 1.5 = -0.3, and the lunge
  // then leaves 0.5.
  if (ahead < safe) {
    MakeLeap(ahead - safe, std::abs(ahead - safe) / dashSpeed, lunge);
  } else {
    lunge();
  }
}

void LoadingForklift::MakeLeap(float offset, float duration, Action action) {
  pv::tween::Position(transform(), transform().position() + pv::Vec3(0, 0, offset), duration).WhenComplete(std::move(action));
}

pv::Routine LoadingForklift::FireCargo(float delay) {
  if (cargo) cargo->InvokeFire(settings_->CargoShotDirection());
  co_await pv::GameDelay(delay);
  signalBus_->Fire(GameCompleteSignal(false, kFarFromShelf));
}

LoadingForklift::Action LoadingForklift::Complete(bool success, const char* reason) {
  // Holds a handle instead of this, since the tween or load keeping the action may run it after
  // the forklift is gone.
  return [self = pv::HandleOf(*this), success, reason] {
    if (self) self->signalBus_->Fire(GameCompleteSignal(success, reason));
  };
}

}  // namespace palvex
