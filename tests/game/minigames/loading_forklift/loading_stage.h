// The loading game on a headless engine, for scene tests (MiniGameStage): a copy of the real loading
// content; the pointer driven like a finger (drags anywhere for the lever, presses on the collect
// button through the camera).
#pragma once

#include <functional>

#include "common/mini_game_stage.h"
#include "game/minigames/loading_forklift/loading_forklift_mini_game.h"

namespace palvex::testing {

class LoadingStage : public MiniGameStage<LoadingForkliftMiniGame> {
 public:
  LoadingStage();

  LoadingForkliftMiniGame& Start() { return Launch(); }

  // Puts the finger down away from the panel's button (unless it is down), then moves it by `step` pixels each frame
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
  // By path below the mini-game's root.
  pv::SceneObject& Object(const std::string& path);

 private:
  pv::Vec2 finger_{0, 0};
  bool held_ = false;
};

}  // namespace palvex::testing
