// The loading game on a headless engine, for scene tests: the real template instantiated through a
// container and started with a storage kept here; the pointer driven like a finger (drags anywhere
// for the lever, presses on the collect button through the camera); what the game reported.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "common/fake_mini_game_storage.h"
#include "common/test_engine.h"
#include "game/minigames/loading_forklift/loading_forklift_mini_game.h"
#include "platform/assets/content.h"
#include "platform/di/container.h"

namespace palvex::testing {

// Every tutorial step of the loading game done.
void SkipTutorial(FakeMiniGameStorage& storage);

class LoadingStage {
 public:
  LoadingStage();
  ~LoadingStage();

  LoadingForkliftMiniGame& Start();
  // As the program quits: the scopes end first, then the objects go.
  void EndScopeThenDestroy();

  // Puts the finger down away from the panel's button, then moves it by `step` pixels each frame
  // until `done` holds (at most `seconds`); the finger stays down. Returns whether `done` held.
  bool DragUntil(pv::Vec2 step, const std::function<bool()>& done, double seconds = 10);
  void Press(pv::Vec2 at);
  void Release();
  // Presses and releases the collect button.
  void TapButton();
  pv::Vec2 ButtonPoint();

  // Drives into the rack's zone, in front of the shelf, then raises the fork until `high` holds.
  void DriveToShelf();
  void RaiseForkUntil(const std::function<bool()>& high);
  float ForkHeight();

  LoadingForklift& forklift();
  SteeringWheel& wheel();
  PanelButton& button();
  StorageRack& rack();
  LoadingForkliftCargo& cargo();
  bool Shown(const char* hint);

  pv::testing::TestEngine engine;
  pv::testing::TempDir assets;
  FakeMiniGameStorage storage;
  std::optional<MiniGameResult> result;
  int results = 0;

 private:
  pv::assets::Content* content_ = nullptr;
  pv::di::DiContainer scope_{"Game"};
  LoadingForkliftMiniGame* game_ = nullptr;
  pv::Handle<pv::SceneObject> root_;
  pv::Vec2 finger_{0, 0};
};

}  // namespace palvex::testing
