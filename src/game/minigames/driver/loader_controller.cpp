/*
 * Turns joystick input into wheel commands and moves the cargo from the fork to the truck, acting
 * on the scene through the view. The flag cargoUnloaded links the two: it is set when the
 * unloading tween ends and cleared by a delayed task, and in between Accelerate() ignores its
 * input and MoveFork() does nothing. Tween callbacks and the task outlast the call that starts
 * them, so they check lifetime_ before touching the controller.
 */
#include "game/minigames/driver/loader_controller.h"

#include <cmath>

#include "core/cancellation_source_root.h"
// Completes the controller zones.h declares, which the injection of its components names.
#include "game/minigames/driver/driver_mini_game_controller.h"
#include "platform/engine/scene_object.h"
#include "platform/tasks/waits.h"
#include "platform/tween/transform_tweens.h"

namespace palvex::driver {

LoaderController::LoaderController(LoaderView& view, const DriverMiniGameSettings& settings) : view(view), settings(settings) {}

void LoaderController::Initialize() {
  roofOnGround_ = view.RoofOnGround.Subscribe([this] { RoofOnGround.Raise(); });
}

void LoaderController::Dispose() { view.RoofOnGround.Unsubscribe(roofOnGround_); }

float LoaderController::UpdateValue(float target, float step, float current) {
  // Landing on the target keeps the value from swinging around it, provided step is below 0.2.
  // With target 1 and step 0.15, 0.8 goes to 0.95 and the next call returns exactly 1.
  if (std::abs(current - target) < 0.1f) return target;
  return current < target ? current + step : current - step;
}

void LoaderController::Accelerate(float posX, float posY) {
  if (cargoUnloaded) {
    // rotating and speed keep their values here, so steering and throttle resume from them
    // afterwards.
    view.UpdateWheel(0, -settings.maxSpeed);
    return;
  }
  // Past the dead zone the value is used whole, not rescaled: with joystickEffect 0.2, 0.15 gives
  // 0 and 0.25 gives 0.25.
  float steering = std::abs(posX) <= settings.joystickEffect ? 0 : posX;
  rotating = UpdateValue(steering, settings.turnStep, rotating);
  speed = UpdateValue(posY, settings.speedStep, speed);
  view.UpdateWheel(rotating * wheelMaxRotation, speed * settings.maxSpeed);
}

void LoaderController::MoveFork(bool direction) {
  if (cargoUnloaded) return;
  forkIsMoving = true;
  // Set as the move starts, so ForkInTop() tells where the fork is heading, not that it has
  // arrived.
  forkInTop = !direction;
  float height = direction ? forkPosition.second : forkPosition.first;
  pv::tween::LocalPositionY(view.Fork(), height, kForkMoveSeconds).WhenComplete([this, alive = lifetime_.Watch()] {
    if (!alive.expired()) forkIsMoving = false;
  });
}

void LoaderController::SetCargo(Cargo& cargo) {
  hasCargo = true;
  cargo.SetParent(&view.CargoContainer());
  cargo.transform().SetLocalPosition({0, 0, 0});
  cargo.transform().SetLocalRotation(pv::math::Identity());
  view.ForwardColliderActivity(false);
  CargoLoaded.Raise();
}

void LoaderController::CargoInsideTruck() {
  pv::tween::LocalPositionY(view.Fork(), forkPositionUnloadCargo, kForkUnloadSeconds).WhenComplete([this, alive = lifetime_.Watch()] {
    if (alive.expired()) return;
    // Set before the event, so a listener that calls MoveFork() is already refused.
    cargoUnloaded = true;
    CargoUnloaded.Raise();
    pv::Transform& slot = view.CargoContainer();
    if (slot.childCount() > 0) {
      pv::Transform& load = slot.GetChild(0);
      // The cargo leaves the slot so that it does not travel with the loader as it backs out.
      load.SetParent(view.transform().parent());
      if (auto* cargo = load.sceneObject().GetComponent<Cargo>()) cargo->UnloadCargo();
    }
    StopBackingOutLater();
  });
}

void LoaderController::StopBackingOutLater() {
  // State goes in as parameters, which the coroutine frame copies; captures would live in the
  // temporary lambda and dangle once the task is suspended.
  [](LoaderController* self, std::weak_ptr<const void> alive) -> pv::Task<void> {
    co_await pv::Delay(kBackOutMs, CancellationSourceRoot::Token());
    if (!alive.expired()) self->cargoUnloaded = false;
  }(this, lifetime_.Watch());
}

void LoaderController::Explosion(const pv::Vec3& position) {
  if (pv::SceneObject* ballast = view.LowWeight()) ballast->SetActive(false);
  pv::physics::Rigidbody* body = view.RigidBody();
  if (!body) return;
  body->AddExplosionForce(kExplosionForce, position, kExplosionRadius, 0, pv::physics::ForceMode::Force);
  body->AddTorque(kExplosionTorque * view.transform().forward(), pv::physics::ForceMode::Impulse);
}

void LoaderController::HideAdditionalWheels() {
  for (const auto& wheel : view.AdditionalWheels()) {
    if (wheel) wheel->SetActive(false);
  }
}

void LoaderController::Move(const AvailableZone& zone) {
  view.transform().SetPositionAndRotation(zone.transform().position(), zone.transform().rotation());
}

void LoaderController::Tick() {
  pv::Transform& pivot = view.Navigator();
  pivot.LookAt(navigatorTarget);
  if (navigator) navigator->Angle(pivot.localEulerAngles().y);
}

}  // namespace palvex::driver
