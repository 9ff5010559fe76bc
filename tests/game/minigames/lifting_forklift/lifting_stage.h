// The lifting mini-game on a headless engine, for scene tests (MiniGameStage): the real template and
// content; the button pressed and released through the pointer at its place on screen; the marker
// held until it shows a wanted outcome.
#pragma once

#include "common/mini_game_stage.h"
#include "game/minigames/lifting_forklift/lifting_forklift.h"
#include "game/minigames/lifting_forklift/lifting_forklift_mini_game.h"

namespace palvex::testing {

class LiftingStage : public MiniGameStage<LiftingForkliftMiniGame> {
 public:
  LiftingStage();

  // Instantiates and starts the game at this sub-level; with `tutorial` false the step is done.
  LiftingForkliftMiniGame& Start(int subLevel = 1, bool tutorial = false);

  void Press();
  void Release();
  // Runs frames until the button takes presses (the forklift reached its box); false after 10 s.
  bool WaitForButton();
  // Presses, holds until the marker would still show `wanted` one frame later, releases.
  void LiftWith(LiftingResult wanted);
  // Runs frames until the game reported or a stage ended; false after 10 s.
  bool WaitForResult();

  LiftingForklift& forklift() const { return *forklift_; }
  MarkerFork& marker() const { return forklift_->Marker(); }
  PanelButton& button() const;
  // The outcome the marker's height gives the current box.
  LiftingResult MarkerResult() const;
  bool Showing(const char* hint) const;
  int markedSteps() const;

 private:
  void PointerAtButton(bool pressed);

  LiftingForklift* forklift_ = nullptr;
};

}  // namespace palvex::testing
