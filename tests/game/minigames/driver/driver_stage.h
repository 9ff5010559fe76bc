// The driver mini-game on a headless engine, for scene tests: a copy of the real driver content, the
// mini-game template instantiated through a container and started with a storage kept here, the
// player's hands on the panel (the joystick held at a deflection, the fork button tapped, both
// through the engine's pointer input), a small autopilot that steers the loader to a point, and what
// the game reported.
#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>

#include "common/test_engine.h"
#include "common/fake_mini_game_storage.h"
#include "game/minigames/driver/driver_mini_game.h"
#include "game/minigames/driver/loader_view.h"
#include "game/minigames/driver/panel_button.h"
#include "game/minigames/driver/panel_joystick.h"
#include "platform/assets/content.h"
#include "platform/di/container.h"

namespace palvex::driver::testing {

class FakeStorage : public palvex::testing::FakeMiniGameStorage {
 public:
  // Every tutorial done.
  void SkipTutorial();
};

class DriverStage {
 public:
  DriverStage();
  ~DriverStage();

  // Instantiates and starts a new mini-game (destroying the last one) at this sub-level.
  DriverMiniGame& Start(int subLevel = 1);
  void DestroyGame();

  // Replaces the layouts of the settings (before Start).
  void UseLayouts(const std::string& levelsJson);

  // Presses the joystick (if not held) and holds it at this deflection (each axis -1..1).
  void Stick(float x, float y);
  // Presses the joystick (if not held) and drags this far from its centre, in pixels.
  void DragStick(pv::Vec2 pixels);
  void ReleaseStick();
  // A press and a release on the fork button.
  void TapFork();
  // Steers toward `target` (world x, z) until the loader's origin is within `within` of it (or
  // passing close by), the game has ended, `stop` holds, or `seconds` ran out. True when it arrived.
  bool DriveTo(pv::Vec2 target, float within = 0.8f, double seconds = 30, float throttle = 0.8f,
               const std::function<bool()>& stop = {});
  // Drives straight ahead at `throttle` for `seconds`.
  void Drive(double seconds, float throttle = 0.8f);
  void Wait(double seconds) { engine.Seconds(seconds); }
  // Runs frames until `done` holds or `seconds` ran out; true when it held.
  bool RunUntil(const std::function<bool()>& done, double seconds);

  // The tutorial layout's route (layout 1): forward into the pallet, which takes the cargo; then, with
  // the fork raised, round to the truck's back until the cargo is set down. True when each is done.
  bool PickUpCargo();
  bool CarryCargoToTruck();

  pv::SceneObject& Object(const std::string& path);  // by path below the mini-game's root
  DriverMiniGame& Game() { return *game_; }
  pv::assets::Content& Content() { return *content_; }
  LoaderView& Loader();
  PanelJoystick& Joystick();
  PanelButton& ForkButton();
  float ForkHeight() { return Loader().Fork().localPosition().y; }
  bool CargoOnFork();
  bool Shown(const std::string& path) { return Object(path).activeInHierarchy(); }
  float WheelYaw();  // of the first driven wheel
  // The loader's heading in degrees about y (0 along +z, 90 along +x).
  float Heading();
  pv::Vec2 LoaderXZ();
  int vibrations();

  pv::testing::TestEngine engine;
  pv::testing::TempDir assets;
  FakeStorage storage;
  std::optional<MiniGameResult> result;
  int results = 0;

 private:
  pv::Vec2 Centre(const pv::Component& control);

  pv::assets::Content* content_ = nullptr;
  pv::di::DiContainer scope_{"Game"};
  DriverMiniGame* game_ = nullptr;
  pv::Handle<pv::SceneObject> root_;
  bool holding_ = false;
};

}  // namespace palvex::driver::testing
