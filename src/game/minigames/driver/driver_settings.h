// DriverMiniGameSettings: the driver game's tuning (steering dead zone, wheel speed, how fast
// throttle and steering follow the joystick, joystick travel) and its layouts, played in turn by
// sub-level. A layout names the AvailableZone markers where the loader, the loading zone (the
// cargo on its pallet) and the unloading zone (the truck) are put.
// DriverMiniGameSettingsInstaller: the settings-asset installer that binds those settings as an
// instance into the mini-game's scope. Depends on platform/assets and platform/di.
#pragma once

#include <memory>
#include <vector>

#include "platform/assets/fields.h"
#include "platform/assets/settings_asset.h"
#include "platform/di/installer.h"

namespace palvex::driver {

struct DriverLevel {
  int loaderId = 0;
  int loadingZoneId = 0;
  int unloadingZoneId = 0;

  void VisitFields(pv::assets::FieldReader& f) {
    f("loaderId", loaderId)("loadingZoneId", loadingZoneId)("unloadingZoneId", unloadingZoneId);
  }
};

class DriverMiniGameSettings : public pv::assets::SettingsAsset {
 public:
  float joystickEffect = 0.1f;   // |horizontal joystick value| up to this steers nothing
  float maxSpeed = 360;          // wheel motor target at full throttle, degrees per second
  float speedStep = 0.05f;       // throttle change per physics step
  float turnStep = 0.1f;         // steering change per physics step
  float swipeSidePercent = 0.2f; // joystick drag for full deflection, fraction of the screen width
  std::vector<DriverLevel> levels;

  // The layout (0-based) that sub-level `subLevel` (1-based) plays: sub-level n + 1 plays the first
  // again. Needs at least one layout.
  const DriverLevel& LevelFor(int subLevel) const;

  void VisitFields(pv::assets::FieldReader& f) {
    f("joystickEffect", joystickEffect)("maxSpeed", maxSpeed)("speedStep", speedStep)("turnStep", turnStep);
    f("swipeSidePercent", swipeSidePercent)("levels", levels);
  }
};

class DriverMiniGameSettingsInstaller : public pv::assets::SettingsAsset, public pv::di::Installer {
 public:
  std::shared_ptr<DriverMiniGameSettings> settings;

  void InstallBindings(pv::di::DiContainer& container) override;
  void VisitFields(pv::assets::FieldReader& f) { f("settings", settings); }
};

}  // namespace palvex::driver
