/*
 * Turns wishes such as "stick half forward" into mouse events for the engine and runs frames so
 * that the game notices them. Steering goes from DriveTo through Stick to DragStick, once a frame,
 * and the two route methods are built on DriveTo. The flag holding_ remembers that the stick is
 * pressed, so repeated calls drag one press. Attach must come first: without an engine or a live
 * game the calls throw std::logic_error.
 */
#include "driver_pilot.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/canvas/canvas_system.h"
#include "platform/canvas/rect_transform.h"
#include "platform/engine/input.h"
#include "platform/engine/scene_object.h"

namespace palvex::driver::testing {

void DriverPilot::Attach(pv::Engine& engine, DriverMiniGame& game) {
  Detach();
  engine_ = &engine;
  game_ = pv::HandleOf(game);
}

void DriverPilot::Detach() {
  // ReleaseStick looks up the joystick through the game, which throws once the game is gone, so
  // the handle is tested first.
  if (holding_ && game_) ReleaseStick();
  holding_ = false;
  game_.reset();
}

pv::Engine& DriverPilot::attachedEngine() {
  if (!engine_) throw std::logic_error("DriverPilot: no game attached");
  return *engine_;
}

DriverMiniGame& DriverPilot::Game() {
  if (!game_) throw std::logic_error("DriverPilot: the game is gone");
  return *game_;
}

// Throws on a wrong path, naming it, so a typo in a test doesn't end in a null pointer.
pv::SceneObject& DriverPilot::Object(const std::string& path) {
  pv::Transform* found = Game().transform().Find(path);
  if (!found) throw std::logic_error("DriverPilot::Object(): nothing at '" + path + "'");
  return found->sceneObject();
}

LoaderView& DriverPilot::Loader() { return *Object("Loader").GetComponent<LoaderView>(); }
PanelJoystick& DriverPilot::Joystick() { return *Object("Panel/Joystick").GetComponent<PanelJoystick>(); }
PanelButton& DriverPilot::ForkButton() { return *Object("Panel/ForkButton").GetComponent<PanelButton>(); }

bool DriverPilot::CargoOnFork() {
  pv::Transform& slot = Loader().CargoContainer();
  return slot.childCount() == 1 && slot.GetChild(0).sceneObject().GetComponent<Cargo>();
}

float DriverPilot::Heading() {
  pv::Vec3 f = Loader().transform().forward();
  return std::atan2(f.x, f.z) * pv::math::kRad2Deg;
}

pv::Vec2 DriverPilot::LoaderXZ() {
  pv::Vec3 p = Loader().transform().position();
  return {p.x, p.z};
}

pv::Vec2 DriverPilot::Centre(const pv::Component& control) { return pv::canvas::RectOf(control.sceneObject()).screenRect().center(); }

// The press lands on the centre and gets a frame of its own, so the drag is measured from there.
// The move itself runs no frame: the caller must run one before the joystick shows it.
void DriverPilot::DragStick(pv::Vec2 pixels) {
  pv::Vec2 centre = Centre(Joystick());
  if (!holding_) {
    attachedEngine().input().FeedMouseButton(true, centre);
    attachedEngine().Run(1);
    holding_ = true;
  }
  attachedEngine().input().FeedMouseMove(centre + pixels);
}

void DriverPilot::Stick(float x, float y) {
  // Both axes are scaled by the screen's width. With a width of 1000 and a swipe of 0.18, full
  // deflection is 180 pixels, and Stick(0, 0.5) drags 90.
  float full = pv::canvas::CanvasSystem::Of(attachedEngine()).screenSize().x * Joystick().SwipePercent();
  DragStick(pv::Vec2(x, y) * full);
}

void DriverPilot::ReleaseStick() {
  if (!holding_) return;
  attachedEngine().input().FeedMouseButton(false, Centre(Joystick()));
  attachedEngine().Run(1);
  holding_ = false;
}

void DriverPilot::TapFork() {
  pv::Vec2 at = Centre(ForkButton());
  attachedEngine().input().FeedMouseButton(true, at);
  // Press and release need separate frames, so a tap takes two frames of game time.
  attachedEngine().Run(1);
  attachedEngine().input().FeedMouseButton(false, at);
  attachedEngine().Run(1);
}

void DriverPilot::Wait(double seconds) {
  // The tiny margin keeps rounding in the summed frame times from costing an extra frame.
  double until = attachedEngine().time().time + seconds - 1e-9;
  while (attachedEngine().time().time < until) attachedEngine().RunFrame();
}

bool DriverPilot::RunUntil(const std::function<bool()>& done, double seconds) {
  double end = attachedEngine().time().time + seconds;
  // The condition is tested before the clock, so one that already holds runs no frame, and one met
  // on the last frame still counts.
  while (!done()) {
    if (attachedEngine().time().time >= end) return false;
    attachedEngine().Run(1);
  }
  return true;
}

bool DriverPilot::DriveTo(pv::Vec2 target, float within, double seconds, float throttle, const std::function<bool()>& stop) {
  double end = attachedEngine().time().time + seconds;
  bool arrived = false;
  float lastHeading = Heading();
  while (attachedEngine().time().time < end && !Game().Result() && !(stop && stop())) {
    pv::Vec2 to = target - LoaderXZ();
    // Wraps the difference to -180..180 so the loader turns the short way: a bearing of 170 with a
    // heading of -170 gives -20, not 340.
    float error = std::remainder(std::atan2(to.x, to.y) * pv::math::kRad2Deg - Heading(), 360.f);
    // Close, or passing by it (behind and near): circling back would only miss again.
    if (glm::length(to) < within || (glm::length(to) < 2 * within && std::abs(error) > 90)) {
      arrived = true;
      break;
    }
    // The stick to the right turns the loader to the right (clockwise seen from above); damped by
    // the turn rate, or the loader's slow steering overshoots.
    float rate = std::remainder(Heading() - lastHeading, 360.f) / float(attachedEngine().time().deltaTime);
    lastHeading = Heading();
    // An error of 10 degrees gives 0.4 of steering, and a turn rate of 20 degrees a second already
    // cancels it. Throttle drops with the error but keeps at least 0.4 of its value, since the
    // loader must roll to turn: at 0.8, an error of 60 gives 0.4 and one of 120 gives 0.32.
    Stick(std::clamp(error / 25.f - rate / 50.f, -1.f, 1.f), throttle * std::max(0.4f, std::cos(error * pv::math::kDeg2Rad)));
    attachedEngine().Run(1);
  }
  ReleaseStick();
  return arrived;
}

bool DriverPilot::PickUpCargo() {
  DriveTo({0, -8}, 0.4f, 10, 0.5f);
  // Whether the drive arrived doesn't matter; the cargo on the fork decides.
  return CargoOnFork();
}

bool DriverPilot::CarryCargoToTruck() {
  DriveTo({2.5f, 2}, 1.0f);
  // Into the truck until its trigger takes the cargo (the joystick goes off then).
  DriveTo({3, 11.5f}, 0.3f, 15, 0.4f, [this] { return !Joystick().interactable(); });
  // Only checks that the fork is empty, so the cargo must be on it when this method is called.
  return RunUntil([this] { return !CargoOnFork(); }, 1);
}

}  // namespace palvex::driver::testing
