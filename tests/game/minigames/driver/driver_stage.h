// The driver mini-game on a headless engine, for scene tests (MiniGameStage): a copy of the real
// driver content and the player's hands on the game (DriverPilot).
#pragma once

#include <string>

#include "common/mini_game_stage.h"
#include "autoplay/driver_pilot.h"

namespace palvex::driver::testing {

class DriverStage : public autoplay::DriverPilot, public palvex::testing::MiniGameStage<DriverMiniGame> {
 public:
  DriverStage();
  ~DriverStage() { Detach(); }

  // Instantiates and starts a new mini-game (destroying the last one) at this sub-level.
  DriverMiniGame& Start(int subLevel = 1);

  // Replaces the layouts of the settings (before Start).
  void UseLayouts(const std::string& levelsJson);
};

}  // namespace palvex::driver::testing
