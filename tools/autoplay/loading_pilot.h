// LoadingPilot: plays the loading-forklift game as a player who knows it: the lever dragged a
// thumb's reach sideways until the load is in front of the shelf, let go, then dragged up until
// the rack's height marks light, let go, and the collect button tapped, each after a reaction time.
// Depends on Pilot and the loading game.
#pragma once

#include "autoplay/pilot.h"
#include "game/minigames/loading_forklift/loading_forklift_mini_game.h"

namespace palvex::autoplay {

class LoadingPilot : public Pilot {
 public:
  LoadingPilot(pv::Engine& engine, LoadingForkliftMiniGame& game, Hands hands = {}) : Pilot(engine, game, hands) {}

 protected:
  void PlayGame() override;
};

}  // namespace palvex::autoplay
