/*
 * Picks the box layout for a sub-level and registers the two settings types.
 */
#include "game/minigames/lifting_forklift/lifting_forklift_settings.h"

#include <stdexcept>

#include "game/levels/utilities.h"
#include "platform/assets/registry.h"

namespace palvex {

const BoxesOnLevel& LiftingForkliftSettings::LevelFor(int subLevel) const {
  // No index into an empty list would be valid. The returned reference points into levels, so it
  // must not outlive the settings.
  if (levels.empty()) throw std::logic_error("LiftingForkliftSettings::LevelFor(): the settings list no layout");
  return levels[size_t(Utilities::SubLevelIndex(subLevel, int(levels.size())))];
}

}  // namespace palvex

PV_REGISTER_SETTINGS(palvex::LiftingForkliftSettings, "LiftingForkliftSettings");
PV_REGISTER_SETTINGS(palvex::LiftingForkliftMiniGameSettingsInstaller, "LiftingForkliftMiniGameSettingsInstaller");
