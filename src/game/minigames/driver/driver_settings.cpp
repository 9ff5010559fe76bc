/*
 * Wraps a 1-based sub-level number onto the list of layouts, and registers the settings and their
 * installer.
 */
#include "game/minigames/driver/driver_settings.h"

#include <stdexcept>

#include "platform/assets/registry.h"

namespace palvex::driver {

const DriverLevel& DriverMiniGameSettings::LevelFor(int subLevel) const {
  if (levels.empty()) throw std::logic_error("DriverMiniGameSettings::LevelFor(): the settings list no layout to play");
  int n = int(levels.size());
  int r = subLevel % n;
  // With 3 layouts, sub-level 4 gives r = 1 and index 0, while sub-level 3 gives r = 0, lifted to
  // 3, and index 2.
  return levels[(r > 0 ? r : r + n) - 1];
}

void DriverMiniGameSettingsInstaller::InstallBindings(pv::di::DiContainer& container) {
  pv::di::BindSettings(container, settings, *this, "settings");
}

}  // namespace palvex::driver

PV_REGISTER_SETTINGS(palvex::driver::DriverMiniGameSettings, "DriverMiniGameSettings");
PV_REGISTER_SETTINGS(palvex::driver::DriverMiniGameSettingsInstaller, "DriverMiniGameSettingsInstaller");
