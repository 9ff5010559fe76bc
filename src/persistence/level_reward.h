// LevelReward: the editor-set coin rewards of a won level and the result windows' timings.
#pragma once

namespace palvex {

struct LevelReward {
  int CoinsPerLevel = 0;                // coins paid for a won level
  int Multiplier = 1;                   // factor on CoinsPerLevel for the increased reward
  float ShowNoThanksButtonDelay = 0.0f; // seconds before the win window offers "no thanks"
  float FailScreenTimer = 0.0f;         // seconds the fail window counts down
};

}  // namespace palvex
