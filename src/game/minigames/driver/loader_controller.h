// LoaderController: drives the loader of the driver game, one per mini-game instance.
// Accelerate() runs every physics step: throttle and steering step toward the joystick (the
// horizontal value arrives negated and has a dead zone) and go to the wheels as yaw (up to 45°) and
// motor speed; for one second after the cargo was set into the truck the loader backs out at full
// speed instead. The fork runs between its low (0.4) and high (1.7) local height in 0.5 s; taking
// the cargo puts it in the fork's slot; setting it into the truck lowers the fork to 1.5 in 0.3 s
// and leaves the cargo there. Explosion() throws the loader over. Every frame the navigator arrow
// turns toward the navigator target.
// Depends on platform/di, platform/tween, platform/tasks, the loader's view and the settings.
#pragma once

#include <memory>
#include <utility>

#include "game/minigames/driver/cargo.h"
#include "game/minigames/driver/driver_settings.h"
#include "game/minigames/driver/loader_navigator.h"
#include "game/minigames/driver/loader_view.h"
#include "game/minigames/driver/zones.h"
#include "platform/di/inject.h"
#include "platform/di/lifecycle.h"
#include "platform/engine/event.h"
#include "platform/tasks/cancellation.h"

namespace palvex::driver {

class LoaderController : public pv::di::IInitializable, public pv::di::IDisposable, public pv::di::ITickable, public IZoneCompatible {
 public:
  static constexpr float wheelMaxRotation = 45;
  static constexpr float kForkMoveSeconds = 0.5f;
  static constexpr float kForkUnloadSeconds = 0.3f;
  static constexpr int kBackOutMs = 1000;
  static constexpr float kExplosionForce = 1000;
  static constexpr float kExplosionRadius = 100;
  static constexpr float kExplosionTorque = 1000;

  pv::Event<> CargoLoaded;
  pv::Event<> CargoUnloaded;
  pv::Event<> RoofOnGround;

  using Inject = pv::di::Ctor<LoaderView&, const DriverMiniGameSettings&>;
  using Interfaces = pv::di::Types<pv::di::IInitializable, pv::di::IDisposable, pv::di::ITickable, IZoneCompatible>;
  LoaderController(LoaderView& view, const DriverMiniGameSettings& settings);

  void Initialize() override;
  void Dispose() override;
  void Tick() override;
  void Move(const AvailableZone& zone) override;

  // Once per physics step: posX is minus the joystick's horizontal value, posY its vertical one.
  void Accelerate(float posX, float posY);
  // true lowers the fork, false raises it; nothing while the loader backs out of the truck.
  void MoveFork(bool direction);
  void SetCargo(Cargo& cargo);
  void CargoInsideTruck();
  void Explosion(const pv::Vec3& position);
  void HideAdditionalWheels();
  void AddNavigatorTarget(const pv::Vec3& target) { navigatorTarget = target; }
  void AddNavigator(INavigator& value) { navigator = &value; }

  // `current` one step toward `target`: onto it when within 0.1, else by `step` (which may overshoot).
  static float UpdateValue(float target, float step, float current);

  bool HasCargo() const { return hasCargo; }
  bool ForkIsMoving() const { return forkIsMoving; }
  bool ForkInTop() const { return forkInTop; }
  bool CloseToWall() const { return view.CloseToWall(); }
  float Speed() const { return speed; }
  float Rotating() const { return rotating; }
  pv::Transform& Transform() const { return view.transform(); }

  // Fork heights, local: up and down.
  std::pair<float, float> forkPosition{1.7f, 0.4f};
  float forkPositionUnloadCargo = 1.5f;
  pv::Vec3 navigatorTarget{0, 0, 0};
  INavigator* navigator = nullptr;

 private:
  void StopBackingOutLater();

  LoaderView& view;
  const DriverMiniGameSettings& settings;
  bool hasCargo = false;
  bool forkIsMoving = false;
  bool forkInTop = false;
  bool cargoUnloaded = false;
  float speed = 0;
  float rotating = 0;
  pv::ConnectionId roofOnGround_ = 0;
  pv::Lifetime lifetime_;  // ends with the controller; tween callbacks and the delay check it
};

}  // namespace palvex::driver
