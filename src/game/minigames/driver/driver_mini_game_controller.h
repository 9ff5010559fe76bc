// DriverMiniGameController: the mission of the driver game, one per mini-game instance (made when
// the instance's scope starts, disposed with it).
// Start: the layout of the player's sub-level puts the loader and the two zones on their markers,
// the navigator points at the cargo, the camera follows, framing the pallet too, and a new player
// sees the joystick hint.
// Every physics step the joystick drives the loader; the fork button raises and lowers the fork.
// The fork lowered into the loading zone takes the cargo (step 1 of 2, the navigator turns to the
// truck, which the camera frames from then on); the cargo reaching the truck sets it down (step 2
// of 2) and wins 2 s later. A bomb (thrown over) or tipping onto the roof loses 1 s later; the
// first ending counts. A loss on the tutorial level brings the four hints back next time. Every
// frame two rays from beside the camera toward the loader hide the racks in the way.
// Tutorial ids: "drive_by_mark", "fork_down", "fork_up", "move_to_truck". Step names:
// "pick_up_cargo", "load_cargo_to_truck". Fail reasons: "bomb_contact", "loader_fell_on_side".
// Depends on platform/di, platform/physics, platform/tasks, game/levels (haptics, steps counter)
// and the driver pieces.
#pragma once

#include <string>
#include <vector>

#include "game/levels/steps_counter.h"
#include "game/minigames/driver/bomb.h"
#include "game/minigames/driver/camera_controller.h"
#include "game/minigames/driver/driver_mini_game.h"
#include "game/minigames/driver/driver_settings.h"
#include "game/minigames/driver/loader_controller.h"
#include "game/minigames/driver/loader_navigator.h"
#include "game/minigames/driver/panel_button.h"
#include "game/minigames/driver/panel_joystick.h"
#include "game/minigames/driver/zones.h"
#include "platform/di/inject.h"
#include "platform/physics/layers.h"
#include "platform/di/lifecycle.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

namespace palvex::driver {

class DriverMiniGameController : public pv::di::IInitializable, public pv::di::IDisposable, public pv::di::ITickable,
                                 public pv::di::IFixedTickable {
 public:
  static constexpr const char* kDriveByMark = "drive_by_mark";
  static constexpr const char* kForkDown = "fork_down";
  static constexpr const char* kForkUp = "fork_up";
  static constexpr const char* kMoveToTruck = "move_to_truck";
  static constexpr float kHintDistance = 10;
  static constexpr int kWinDelayMs = 2000;
  static constexpr int kLossDelayMs = 1000;

  using Inject = pv::di::Ctor<DriverMiniGame&, const DriverMiniGameSettings&, LoaderController&, CameraController&, PanelJoystick&,
                              PanelButton&, LoaderNavigator&, LoadingZone&, UnloadingZone&, std::vector<AvailableZone*>,
                              StepsCounter&>;
  using Interfaces = pv::di::Types<pv::di::IInitializable, pv::di::IDisposable, pv::di::ITickable, pv::di::IFixedTickable>;
  DriverMiniGameController(DriverMiniGame& mediator, const DriverMiniGameSettings& settings, LoaderController& loader,
                           CameraController& camera, PanelJoystick& joystick, PanelButton& panelButton, LoaderNavigator& navigator,
                           LoadingZone& loadingZone, UnloadingZone& unloadingZone, std::vector<AvailableZone*> availableZones,
                           StepsCounter& progressBar);

  void Initialize() override;
  void Dispose() override;
  void Tick() override;
  void FixedTick() override;

  void BombContact(Bomb& bomb);
  // The truck's trigger was reached: with the cargo on the fork and `inside`, it is set down.
  void TruckContact(bool inside);
  // Puts `obj` on the marker with this id; throws "Zone with id {0} not founded" when there is none.
  void MoveOnPlace(IZoneCompatible& obj, int id);

 private:
  void OnStartGame();
  void OnContinueGame() {}
  void OnCargoLoaded();
  void OnCargoUnloaded();
  void RoofContact();
  void PressForkButton(bool state);
  void UpdateHints();
  pv::Task<void> EndGame(bool status, int delay, std::string failReason);
  bool NeedShow(const char* tutorial) const;
  void Complete(const char* tutorial);
  void HideRackInView(pv::Transform* origin);

  DriverMiniGame& mediator;
  const DriverMiniGameSettings& settings;
  LoaderController& loader;
  CameraController& camera;
  PanelJoystick& joystick;
  PanelButton& panelButton;
  LoaderNavigator& navigator;
  LoadingZone& loadingZone;
  UnloadingZone& unloadingZone;
  std::vector<AvailableZone*> availableZones;
  StepsCounter& progressBar;

  pv::CancellationToken token;
  std::string stepName = "pick_up_cargo";
  bool isPlaying = true;
  bool isTutorLevel = false;
  pv::physics::LayerMask obstacleMask_ = 0;
  pv::ConnectionId onStartGame_ = 0, onContinueGame_ = 0, onCargoLoaded_ = 0, onCargoUnloaded_ = 0, onRoof_ = 0, onFork_ = 0;
  pv::Lifetime lifetime_;  // ends with the controller; the end-of-level wait checks it
};

}  // namespace palvex::driver
