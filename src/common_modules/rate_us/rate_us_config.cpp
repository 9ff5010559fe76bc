/*
 * Binds the config asset into a scope and registers both settings classes by name; "config" is
 * also the field's name in VisitFields.
 */
#include "common_modules/rate_us/rate_us_config.h"

#include "platform/assets/registry.h"

namespace palvex {

void RateSettingsInstaller::InstallBindings(pv::di::DiContainer& container) {
  pv::di::BindSettings(container, config, *this, "config");
}

}  // namespace palvex

PV_REGISTER_SETTINGS(palvex::RateUsConfig, "RateUsConfig");
PV_REGISTER_SETTINGS(palvex::RateSettingsInstaller, "RateSettingsInstaller");
