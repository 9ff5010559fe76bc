/*
 * Plays the lifting game by feeding the mouse at the button's projected place and stepping frames.
 * Start must come first, since it finds the forklift through which the marker and the current box
 * are read. The waits check before each frame and give up after 600.
 */
#include "lifting_stage.h"

#include <stdexcept>

#include "platform/engine/input.h"
#include "platform/render/camera.h"

namespace palvex::testing {

LiftingStage::LiftingStage()
    : MiniGameStage({.templatePath = "templates/lifting_forklift/LiftingForkliftMiniGame.json", .canvas = true}) {
  storage.tutorialSteps = {LiftingForkliftMiniGame::kTutorialName};
}

LiftingForkliftMiniGame& LiftingStage::Start(int subLevel, bool tutorial) {
  storage.subLevel = subLevel;
  if (!tutorial) storage.SkipTutorial();
  return Launch([this](LiftingForkliftMiniGame& game) {
    forklift_ = game.sceneObject().GetComponentInChildren<LiftingForklift>(true);
  });
}

PanelButton& LiftingStage::button() const { return *root_->GetComponentInChildren<PanelButton>(true); }

// Runs one frame after feeding the mouse, so each press or release also moves the game on.
void LiftingStage::PointerAtButton(bool pressed) {
  pv::render::Camera* camera = root_->GetComponentInChildren<pv::render::Camera>(true);
  pv::Vec3 screen = camera->WorldToScreenPoint(button().transform().position());
  engine->input().FeedMouseButton(pressed, {screen.x, screen.y});
  engine.Frames(1);
}

void LiftingStage::Press() { PointerAtButton(true); }
void LiftingStage::Release() { PointerAtButton(false); }

bool LiftingStage::WaitForButton() {
  for (int frame = 0; frame < 600; ++frame, engine.Frames(1)) {
    if (button().IsEnabled()) return true;
  }
  return false;
}

LiftingResult LiftingStage::MarkerResult() const { return forklift_->currentCargo()->PredicateNextBehaviour(marker().Height()); }

void LiftingStage::LiftWith(LiftingResult wanted) {
  Press();
  for (int frame = 0; frame < 600; ++frame) {
    float before = marker().Height();
    engine.Frames(1);
    float step = marker().Height() - before;
    // Release costs one more frame, so the next height must fit too. Going from 0.95 to 1.00 gives
    // a step of 0.05, and 1.05 is tested as well. After 600 frames it releases regardless.
    if (MarkerResult() == wanted &&
        forklift_->currentCargo()->PredicateNextBehaviour(marker().Height() + step) == wanted) {
      break;
    }
  }
  Release();
}

bool LiftingStage::WaitForResult() {
  // Counts only results that arrive after the call, so a second wait after a revive ignores the
  // first.
  int before = results;
  for (int frame = 0; frame < 600; ++frame, engine.Frames(1)) {
    if (results > before) return true;
  }
  return false;
}

bool LiftingStage::Showing(const char* hint) const {
  const pv::Handle<pv::SceneObject>& object = std::string(hint) == "hold" ? game_->firstTutorial : game_->secondTutorial;
  return object->activeSelf();
}

int LiftingStage::markedSteps() const {
  int marked = 0;
  for (const auto& dot : game_->stepsCounter->checkers()) marked += dot->isChecked();
  return marked;
}

}  // namespace palvex::testing
