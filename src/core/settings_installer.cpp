/*
 * Binds the asset's one field, passing its name along for the error message.
 */
#include "core/settings_installer.h"

namespace palvex {

void SettingsInstaller::InstallBindings(pv::di::DiContainer& container) {
  pv::di::BindSettings(container, levelReward, *this, "levelReward");
}

}  // namespace palvex
