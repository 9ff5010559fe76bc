// The lifting mini-game on a headless engine, for scene tests: the real template and content,
// instantiated through a container and started with a storage kept here; the button pressed and
// released through the pointer at its place on screen; the marker held until it shows a wanted
// outcome; and what the game reported.
#pragma once

#include <optional>
#include <string>

#include "common/fake_mini_game_storage.h"
#include "common/test_engine.h"
#include "game/minigames/lifting_forklift/lifting_forklift.h"
#include "game/minigames/lifting_forklift/lifting_forklift_mini_game.h"
#include "platform/di/container.h"

namespace palvex::testing {

class LiftingStage {
 public:
  LiftingStage();
  ~LiftingStage();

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
  // As the program quits or unloads the scene: the scopes end first, then the objects go.
  void EndScopeThenDestroy();

  LiftingForklift& forklift() const { return *forklift_; }
  MarkerFork& marker() const { return forklift_->Marker(); }
  PanelButton& button() const;
  // The outcome the marker's height gives the current box.
  LiftingResult MarkerResult() const;
  bool Showing(const char* hint) const;
  int markedSteps() const;

  pv::testing::TestEngine engine;
  FakeMiniGameStorage storage;
  std::optional<MiniGameResult> result;
  int results = 0;

 private:
  void PointerAtButton(bool pressed);

  pv::di::DiContainer scope_{"Game"};
  LiftingForkliftMiniGame* game_ = nullptr;
  LiftingForklift* forklift_ = nullptr;
  pv::Handle<pv::SceneObject> root_;
};

}  // namespace palvex::testing
