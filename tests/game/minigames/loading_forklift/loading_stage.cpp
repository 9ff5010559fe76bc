/*
 * Plays the loading mini-game from a test by feeding mouse events to the engine and stepping
 * frames so the game reacts. Press and Release record where the finger is and whether it is down,
 * and DragUntil carries on from that state, so consecutive drags form one gesture until Release.
 * The driving helpers build on these, while the accessors search below the mini-game's root anew
 * on each call.
 */
#include "loading_stage.h"

#include "platform/engine/input.h"
#include "platform/render/camera.h"

namespace palvex::testing {

LoadingStage::LoadingStage()
    : MiniGameStage({.templatePath = "templates/loading_forklift/LoadingForkliftMiniGame.json",
                     .copied = {"project.json", "templates/loading_forklift", "settings/loading_forklift"}}) {
  storage.tutorialSteps = {LoadingForkliftMiniGame::tutor1Name, LoadingForkliftMiniGame::tutor2Name, LoadingForkliftMiniGame::tutor3Name};
}

void LoadingStage::Press(pv::Vec2 at) {
  finger_ = at;
  held_ = true;
  engine->input().FeedMouseButton(true, at);
  engine.Frames(1);
}

void LoadingStage::Release() {
  held_ = false;
  engine->input().FeedMouseButton(false, finger_);
  engine.Frames(1);
}

// The time limit is counted in frames at 60 a second, so the default 10 seconds allows 600 moves.
// The condition is tested before each move, so one that already holds moves nothing, and once more
// after the last move.
bool LoadingStage::DragUntil(pv::Vec2 step, const std::function<bool()>& done, double seconds) {
  if (!held_) Press({270, 520});
  for (int frame = 0; frame < int(seconds * 60); ++frame) {
    if (done()) return true;
    finger_ += step;
    engine->input().FeedMouseMove(finger_);
    engine.Frames(1);
  }
  return done();
}

pv::Vec2 LoadingStage::ButtonPoint() {
  pv::render::Camera* camera = root_->transform().Find("Camera")->sceneObject().GetComponent<pv::render::Camera>();
  pv::Vec3 screen = camera->WorldToScreenPoint(button().transform().position());
  return {screen.x, screen.y};
}

void LoadingStage::TapButton() {
  Press(ButtonPoint());
  engine.Seconds(0.1);
  Release();
}

float LoadingStage::ForkHeight() { return forklift().fork->transform().position().y; }

void LoadingStage::DriveToShelf() {
  // In the zone and past the shelf's middle, which the track's left end (x -2) reaches.
  bool there = DragUntil({-8, 0}, [&] { return forklift().IsInRange() && forklift().transform().position().x < -1.3f; });
  // Lifting the finger before the result is checked leaves no drag in progress even when this
  // throws.
  Release();
  engine.Seconds(0.2);  // the lever's return
  if (!there) throw std::logic_error("LoadingStage::DriveToShelf(): the forklift never reached the shelf");
}

void LoadingStage::RaiseForkUntil(const std::function<bool()>& high) {
  bool raised = DragUntil({0, 8}, high);
  Release();
  engine.Seconds(0.2);
  if (!raised) throw std::logic_error("LoadingStage::RaiseForkUntil(): the fork never got there");
}

LoadingForklift& LoadingStage::forklift() { return *root_->GetComponentInChildren<LoadingForklift>(); }
SteeringWheel& LoadingStage::wheel() { return *root_->GetComponentInChildren<SteeringWheel>(); }
PanelButton& LoadingStage::button() { return *root_->GetComponentInChildren<PanelButton>(); }
StorageRack& LoadingStage::rack() { return *root_->GetComponentInChildren<StorageRack>(); }
LoadingForkliftCargo& LoadingStage::cargo() { return *root_->GetComponentInChildren<LoadingForkliftCargo>(); }

pv::SceneObject& LoadingStage::Object(const std::string& path) {
  pv::Transform* found = root_->transform().Find(path);
  if (!found) throw std::logic_error("LoadingStage::Object(): nothing at '" + path + "'");
  return found->sceneObject();
}

// A hint that is not found under Camera counts as hidden, so a misspelt name gives false here,
// where Object would throw.
bool LoadingStage::Shown(const char* hint) {
  pv::Transform* found = root_->transform().Find(std::string("Camera/") + hint);
  return found && found->sceneObject().activeSelf();
}

}  // namespace palvex::testing
