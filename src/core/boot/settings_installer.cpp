/*
 * Hands the asset's fields to the container one at a time. BindSettings gets each field with its
 * name as text, so a renamed field needs its string changed here and in VisitFields.
 */
#include "core/boot/settings_installer.h"

#include "platform/assets/registry.h"
namespace palvex {

PV_REGISTER_SETTINGS(SettingsInstaller, "SettingsInstaller");

void SettingsInstaller::InstallBindings(pv::di::DiContainer& container) {
  pv::di::BindSettings(container, levelReward, *this, "levelReward");
  pv::di::BindSettings(container, appVersionComparerSettings, *this, "appVersionComparerSettings");
  pv::di::BindSettings(container, supportSettings, *this, "supportSettings");
  pv::di::BindSettings(container, levelsContainer, *this, "levelsContainer");
}

}  // namespace palvex
