/*
 * Chooses the store page when asked and registers the settings type under its asset name. The
 * returned reference points into the settings object and is valid only while that object lives.
 */
#include "services/remote_config/app_version_comparer_settings.h"

#include "platform/assets/registry.h"
#include "platform/engine/engine.h"

namespace palvex {

const std::string& AppVersionComparerSettings::GetStoreUrl() const {
  return pv::Engine::Current().device().platform() == "Android" ? AndroidStoreUrl : IosStoreUrl;
}

}  // namespace palvex

PV_REGISTER_SETTINGS(palvex::AppVersionComparerSettings, "AppVersionComparerSettings");
