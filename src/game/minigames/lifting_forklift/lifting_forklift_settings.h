// The lifting game's tuning (LiftingForkliftSettings) and its box layouts, one BoxesOnLevel per
// layout: an entry per box position, true for the big box, false for the normal one.
// LiftingForkliftMiniGameSettingsInstaller, a settings-asset installer, binds the settings as an
// instance into the mini-game's scope. Distances in world units, times in seconds.
// Depends on platform/assets and platform/di.
#pragma once

#include <memory>
#include <vector>

#include "platform/assets/fields.h"
#include "platform/assets/settings_asset.h"
#include "platform/di/installer.h"
#include "platform/engine/math.h"

namespace palvex {

struct BoxesOnLevel {
  std::vector<bool> boxes;

  void VisitFields(pv::assets::FieldReader& f) { f("boxes", boxes); }
};

class LiftingForkliftSettings : public pv::assets::SettingsAsset {
 public:
  float SelectionSpeed() const { return selectionSpeed; }
  float ForkliftSpeed() const { return forkliftSpeed; }
  const pv::Vec3& MinForkPosition() const { return minForkPosition; }
  const pv::Vec3& MaxForkPosition() const { return maxForkPosition; }
  const std::vector<BoxesOnLevel>& Levels() const { return levels; }

  // The layout that sub-level `subLevel` (1-based) plays: the layouts in turn, the first again after
  // the last. Throws when there is none.
  const BoxesOnLevel& LevelFor(int subLevel) const;

  float selectionSpeed = 1;  // one sweep of the marker, bottom to top (and each sweep back)
  float forkliftSpeed = 3;   // units per second
  pv::Vec3 minForkPosition{0, 0.03f, 1.7f};  // marker at the bottom; its y is the real fork's rest
  pv::Vec3 maxForkPosition{0, 2.4f, 1.7f};   // marker at the top
  std::vector<BoxesOnLevel> levels;

  void VisitFields(pv::assets::FieldReader& f) {
    f("selectionSpeed", selectionSpeed)("forkliftSpeed", forkliftSpeed)("minForkPosition", minForkPosition)(
        "maxForkPosition", maxForkPosition)("levels", levels);
  }
};

class LiftingForkliftMiniGameSettingsInstaller : public pv::assets::SettingsAsset, public pv::di::Installer {
 public:
  std::shared_ptr<LiftingForkliftSettings> forkliftSettings;

  void InstallBindings(pv::di::DiContainer& container) override {
    pv::di::BindSettings(container, forkliftSettings, *this, "forkliftSettings");
  }
  void VisitFields(pv::assets::FieldReader& f) { f("forkliftSettings", forkliftSettings); }
};

}  // namespace palvex
