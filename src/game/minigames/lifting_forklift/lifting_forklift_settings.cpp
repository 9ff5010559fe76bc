#include "game/minigames/lifting_forklift/lifting_forklift_settings.h"

#include <stdexcept>

#include "platform/assets/registry.h"

namespace palvex {

const BoxesOnLevel& LiftingForkliftSettings::LevelFor(int subLevel) const {
  int count = int(levels.size());
  if (count == 0) throw std::logic_error("LiftingForkliftSettings::LevelFor(): the settings list no layout");
  int layout = subLevel % count;
  if (layout <= 0) layout += count;
  return levels[size_t(layout - 1)];
}

}  // namespace palvex

PV_REGISTER_SETTINGS(palvex::LiftingForkliftSettings, "LiftingForkliftSettings");
PV_REGISTER_SETTINGS(palvex::LiftingForkliftMiniGameSettingsInstaller, "LiftingForkliftMiniGameSettingsInstaller");
