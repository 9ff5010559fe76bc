/*
 * Passes both assets held by the installer to the container, each with the installer and the name
 * of the field it came from.
 */
#include "game/minigames/sorting/sorting_settings.h"

#include "platform/assets/registry.h"

namespace palvex {

void SortingMiniGameSettingsInstaller::InstallBindings(pv::di::DiContainer& diContainer) {
  pv::di::BindSettings(diContainer, settings, *this, "settings");
  pv::di::BindSettings(diContainer, container, *this, "container");
}

}  // namespace palvex

PV_REGISTER_SETTINGS(palvex::SortingMiniGameSettings, "SortingMiniGameSettings");
PV_REGISTER_SETTINGS(palvex::SortingMiniGameSettingsInstaller, "SortingMiniGameSettingsInstaller");
