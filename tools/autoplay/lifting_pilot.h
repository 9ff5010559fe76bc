// LiftingPilot: plays the lifting game as a player who has learnt the marker's rhythm: for each box,
// once the button wakes, holds it and lets go when the marker will be in the green a reaction time
// from now (judged from its height and its speed, as an eye follows it); in the tutorial, lets go
// when the "release" hint shows.
// Depends on Pilot and the lifting game.
#pragma once

#include "autoplay/pilot.h"
#include "game/minigames/lifting_forklift/lifting_forklift_mini_game.h"

namespace palvex::autoplay {

class LiftingPilot : public Pilot {
 public:
  LiftingPilot(pv::Engine& engine, LiftingForkliftMiniGame& game, Hands hands = {}) : Pilot(engine, game, hands) {}

 protected:
  void PlayGame() override;

 private:
  // Holds the button through one sweep and lets go; false when the game ended first.
  bool LiftOnce(LiftingForkliftMiniGame& game);
};

}  // namespace palvex::autoplay
