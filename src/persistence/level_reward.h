// LevelReward: the editor-set coin rewards of a won level and the result windows' timings, a
// settings asset ("LevelReward", registered with UserProfileController, its user).
// Depends on platform/assets (settings assets and their fields).
#pragma once

#include "platform/assets/fields.h"
#include "platform/assets/settings_asset.h"

namespace palvex {

class LevelReward : public pv::assets::SettingsAsset {
 public:
  int CoinsPerLevel = 0;                // coins paid for a won level
  int Multiplier = 1;                   // factor on CoinsPerLevel for the increased reward
  float ShowNoThanksButtonDelay = 0.0f; // seconds before the win window offers to go on without it
  float FailScreenTimer = 0.0f;         // seconds the fail window counts down

  void VisitFields(pv::assets::FieldReader& f) {
    f("CoinsPerLevel", CoinsPerLevel)("Multiplier", Multiplier)("ShowNoThanksButtonDelay", ShowNoThanksButtonDelay)(
        "FailScreenTimer", FailScreenTimer);
  }
};

}  // namespace palvex
