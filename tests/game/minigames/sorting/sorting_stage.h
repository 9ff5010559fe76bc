// The sorting mini-game on a headless engine, for scene tests (MiniGameStage): a copy of the real
// sorting content, where a test may write its own levels as boards, and taps on pallets by id
// through the mini-game's camera.
#pragma once

#include <string>
#include <vector>

#include "common/mini_game_stage.h"
#include "game/minigames/sorting/pallet_controller.h"
#include "game/minigames/sorting/sorting_mini_game.h"

namespace palvex::testing {

class SortingStage : public MiniGameStage<SortingMiniGame> {
 public:
  SortingStage();

  // Replaces the level list with levels of these boards ("RRR,GRG,GG": pallets left to right,
  // ids 1, 2, ..., boxes bottom first); the first level keeps the real tutorial hints if asked.
  void UseLevels(const std::vector<std::string>& boards, bool withHints = false);

  // Instantiates and starts a new mini-game (destroying the last one) at this sub-level.
  SortingMiniGame& Start(int subLevel = 1);

  pv::Vec2 ScreenPointOf(int palletId);
  // A release over the pallet, then two frames (haptics play at most once a frame, and a request
  // exactly one frame after the last may fall inside the throttle by rounding).
  void Tap(int palletId) { TapAt(ScreenPointOf(palletId)); }
  void TapAt(pv::Vec2 point) {
    game_->PointerUp(point);
    engine.Frames(2);
  }
  // Runs frames for `seconds` of game time.
  void Wait(double seconds) { engine.Seconds(seconds); }

  PalletController& Pallet(int palletId);
  // The pallets' colours as a board ("RRR,GRG,GG"), in the level's order.
  std::string Board();
  // Ids of the tutorial hints shown now.
  std::vector<int> ShownHints();
  std::string levelName();
};

}  // namespace palvex::testing
