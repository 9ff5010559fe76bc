/*
 * Registers both settings types by name and resolves a level number to its entry by remainder and
 * linear search.
 */
#include "game/levels/level_data.h"

#include "platform/assets/registry.h"

namespace palvex {

PV_REGISTER_SETTINGS(LevelData, "LevelData");
PV_REGISTER_SETTINGS(LevelsContainer, "LevelsContainer");

const LevelData* LevelsContainer::GetLevel(LevelId id) const {
  for (const auto& item : items) {
    if (item && item->Level == id) return item.get();
  }
  return nullptr;
}

LevelId LevelsContainer::LevelIdFromLevelNumber(int level) {
  // Level 6 leaves 2; level 8 leaves 0, which stands for the fourth slot.
  int slot = level % 4;
  return LevelId(slot == 0 ? 4 : slot);
}

}  // namespace palvex
