// SteeringWheelSettings: the lever's tuning ("SteeringWheelSettings"), readable through properties
// of the same names: mobileInputSpeed (lever state per screen width of pointer movement, times the
// axis' own speed: 3.5 with speed 1 takes the lever from neutral to full in a seventh of the width), desktopInputSpeed (kept for a separate mouse path; the lever reads the mouse and the
// first touch alike with mobileInputSpeed), resetSpeed (seconds of the return to neutral).
// Depends on platform/assets.
#pragma once

#include "platform/assets/fields.h"
#include "platform/assets/settings_asset.h"

namespace palvex {

class SteeringWheelSettings : public pv::assets::SettingsAsset {
 public:
  float MobileInputSpeed() const { return mobileInputSpeed; }
  float DesktopInputSpeed() const { return desktopInputSpeed; }
  float ResetSpeed() const { return resetSpeed; }

  float mobileInputSpeed = 3.5f;
  float desktopInputSpeed = 1;
  float resetSpeed = 0.1f;

  void VisitFields(pv::assets::FieldReader& f) {
    f("mobileInputSpeed", mobileInputSpeed)("desktopInputSpeed", desktopInputSpeed)("resetSpeed", resetSpeed);
  }
};

}  // namespace palvex
