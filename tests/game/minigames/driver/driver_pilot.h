// The player's hands on a running driver game, in a scene test or in the whole game: the joystick
// held at a deflection and the fork button tapped, both through the engine's pointer input; a small
// autopilot that steers the loader to a point; the tutorial layout's route; and what is on the yard.
#pragma once

#include <functional>
#include <string>

#include "game/minigames/driver/cargo.h"
#include "game/minigames/driver/driver_mini_game.h"
#include "game/minigames/driver/loader_view.h"
#include "game/minigames/driver/panel_button.h"
#include "game/minigames/driver/panel_joystick.h"
#include "platform/engine/engine.h"

namespace palvex::driver::testing {

class DriverPilot {
 public:
  // Takes the controls of this game (releasing the stick of any earlier one first).
  void Attach(pv::Engine& engine, DriverMiniGame& game);
  void Detach();

  // Presses the joystick (if not held) and holds it at this deflection (each axis -1..1).
  void Stick(float x, float y);
  // Presses the joystick (if not held) and drags this far from its centre, in pixels.
  void DragStick(pv::Vec2 pixels);
  void ReleaseStick();
  // A press and a release on the fork button.
  void TapFork();
  // Steers toward `target` (world x, z) until the loader's origin is within `within` of it (or
  // passing close by), the game has a result, `stop` holds, or `seconds` ran out. True when it arrived.
  bool DriveTo(pv::Vec2 target, float within = 0.8f, double seconds = 30, float throttle = 0.8f,
               const std::function<bool()>& stop = {});
  void Wait(double seconds);
  // Runs frames until `done` holds or `seconds` ran out; true when it held.
  bool RunUntil(const std::function<bool()>& done, double seconds);

  // The tutorial layout's route (layout 1): forward into the pallet, which takes the cargo; then, with
  // the fork raised, round to the truck's back until the cargo is set down. True when each is done.
  bool PickUpCargo();
  bool CarryCargoToTruck();

  pv::SceneObject& Object(const std::string& path);  // by path below the mini-game's root
  DriverMiniGame& Game();
  LoaderView& Loader();
  PanelJoystick& Joystick();
  PanelButton& ForkButton();
  float ForkHeight() { return Loader().Fork().localPosition().y; }
  bool CargoOnFork();
  bool Shown(const std::string& path) { return Object(path).activeInHierarchy(); }
  // The loader's heading in degrees about y (0 along +z, 90 along +x).
  float Heading();
  pv::Vec2 LoaderXZ();

 private:
  pv::Vec2 Centre(const pv::Component& control);
  pv::Engine& attachedEngine();

  pv::Engine* engine_ = nullptr;
  pv::Handle<DriverMiniGame> game_;
  bool holding_ = false;
};

}  // namespace palvex::driver::testing
