// SortingPilot: plays the sorting game by its solver's moves: the tutorial's guided taps first when
// its hints show, then a shortest solution of the board as it stands. Each move is two taps on the
// pallets' stacks through the screen (a reaction time before each), waiting for the box to lift and
// to land as a player watches it.
// Depends on Pilot, the sorting game and its solver.
#pragma once

#include "autoplay/pilot.h"
#include "game/minigames/sorting/sorting_mini_game.h"

namespace palvex::autoplay {

class SortingPilot : public Pilot {
 public:
  SortingPilot(pv::Engine& engine, SortingMiniGame& game, Hands hands = {}) : Pilot(engine, game, hands) {}

 protected:
  void PlayGame() override;
};

}  // namespace palvex::autoplay
