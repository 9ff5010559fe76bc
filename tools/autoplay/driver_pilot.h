// DriverPilot: the player's hands on a running driver game, in a scene test or in the whole game:
// the joystick held at a deflection and the fork button tapped, both through the engine's pointer
// input; a small autopilot that steers the loader to a point; a route planner over the yard; and
// Play, which delivers the cargo of any layout: to the pallet, fork up, round to the truck's back.
// With a person's Hands the stick follows what the driver saw a reaction time ago and never drags
// further than a thumb reaches; Hands::Instant() acts at once (scene tests that steer precisely).
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "autoplay/pilot.h"
#include "game/minigames/driver/cargo.h"
#include "game/minigames/driver/driver_mini_game.h"
#include "game/minigames/driver/loader_view.h"
#include "game/minigames/driver/panel_button.h"
#include "game/minigames/driver/panel_joystick.h"

namespace palvex::autoplay {

class DriverPilot : public Pilot {
 public:
  explicit DriverPilot(Hands hands = {}) : Pilot(hands) {}
  DriverPilot(pv::Engine& engine, driver::DriverMiniGame& game, Hands hands = {}) : Pilot(engine, game, hands) {}

  // Presses the joystick (if not held) and holds it at this deflection (each axis -1..1), as far as
  // the thumb reaches.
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
  // Steers onto the line from `from` to `to` and along it, until near `to` (as DriveTo).
  bool DriveAlong(pv::Vec2 from, pv::Vec2 to, float within, double seconds, float throttle, const std::function<bool()>& stop = {});
  // Drives along a planned route round the yard's obstacles to `target`, arriving going along
  // `facing` where there is room; true when it arrived.
  bool DriveRoute(pv::Vec2 target, pv::Vec2 facing, double seconds = 40);
  // A route from the loader to `target` clear of racks, walls, bombs and the truck (way points,
  // the last one `target`); empty when there is none.
  std::vector<pv::Vec2> PlanRoute(pv::Vec2 target);
  // A drivable path (points a unit apart) from the loader's pose to `goal`, arriving heading along
  // `goalFacing`, clear of the same obstacles; empty when none was found.
  std::vector<pv::Vec2> PlanDrive(pv::Vec2 goal, pv::Vec2 goalFacing);
  // Follows the path until past its end or `stop` holds, the last `slowTail` points slowly.
  bool FollowPath(const std::vector<pv::Vec2>& path, double seconds, int slowTail, const std::function<bool()>& stop);
  // To a zone at `at` facing `facing`: a path lined up with it, then straight on to `lineEnd` short
  // of it, until `done` holds; says whether it held.
  bool DeliverTo(pv::Vec2 at, pv::Vec2 facing, float lineStart, float lineEnd, const std::function<bool()>& done);
  // Where the straight run to a zone at `at` facing `facing` begins: free, and with a clear line up
  // to `lineEnd` short of the zone.
  pv::Vec2 ApproachPoint(pv::Vec2 at, pv::Vec2 facing, float lineEnd);

  // The tutorial layout's route (layout 1): forward into the pallet, which takes the cargo; then, with
  // the fork raised, round to the truck's back until the cargo is set down. True when each is done.
  bool PickUpCargo();
  bool CarryCargoToTruck();

  pv::SceneObject& Object(const std::string& path);  // by path below the mini-game's root
  driver::DriverMiniGame& Game();
  driver::LoaderView& Loader();
  driver::PanelJoystick& Joystick();
  driver::PanelButton& ForkButton();
  float ForkHeight() { return Loader().Fork().localPosition().y; }
  bool CargoOnFork();
  bool Shown(const std::string& path) { return Object(path).activeInHierarchy(); }
  // The loader's heading in degrees about y (0 along +z, 90 along +x).
  float Heading();
  pv::Vec2 LoaderXZ();

 protected:
  // Any layout: the pallet approached along its zone's facing, the fork raised, the truck's back
  // approached along its facing.
  void PlayGame() override;

 private:
  pv::Vec2 Centre(const pv::Component& control);
  // Degrees to add to the steering that keep the loader off the bombs ahead of it.
  float AvoidBombs();
  // Steers toward `aim()` at `throttle()` until `arrived()`, `stop()` or the time is up; the autopilot
  // of every drive. True when it arrived.
  bool Steer(const std::function<pv::Vec2()>& aim, const std::function<bool()>& arrived, const std::function<float()>& throttle,
             double seconds, const std::function<bool()>& stop);
  // Arrived: within `within` of the target, or passing close by it.
  std::function<bool()> Near(pv::Vec2 target, float within);
  // The deflection the stick is held at now, and the ones decided but not yet acted on.
  struct Decision {
    double at;
    pv::Vec2 stick;
  };
  std::deque<Decision> decisions_;
};

}  // namespace palvex::autoplay
