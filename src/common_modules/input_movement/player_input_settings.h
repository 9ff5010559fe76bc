// PlayerInputSettings: how touches become gestures. `moveThreshold`: the least movement in one
// frame, as a fraction of the screen size, that counts as a drag; `holdDelay`: seconds without
// movement before hold events start. Loaded from the resource "PlayerInputSettings".
// Depends on platform/assets.
#pragma once

#include "platform/assets/fields.h"
#include "platform/assets/settings_asset.h"

namespace palvex {

class PlayerInputSettings : public pv::assets::SettingsAsset {
 public:
  float moveThreshold = 0.002f;
  float holdDelay = 0.3f;

  void VisitFields(pv::assets::FieldReader& f) { f("moveThreshold", moveThreshold)("holdDelay", holdDelay); }
};

}  // namespace palvex
