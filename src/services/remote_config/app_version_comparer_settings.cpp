/*
 * Picks the store page for the running platform, registers the settings type with the asset
 * system, and adds a content check that reports malformed store addresses.
 */
#include "services/remote_config/app_version_comparer_settings.h"

#include "platform/assets/registry.h"
#include "platform/assets/validator.h"
#include "platform/engine/engine.h"
#include "platform/engine/url.h"

namespace palvex {

const std::string& AppVersionComparerSettings::GetStoreUrl() const {
  // Returns a reference to a member, so it is valid only as long as this settings object.
  return pv::Engine::Current().device().platform() == "Android" ? AndroidStoreUrl : IosStoreUrl;
}

}  // namespace palvex

PV_REGISTER_SETTINGS(palvex::AppVersionComparerSettings, "AppVersionComparerSettings");

// A store address the URL opener would refuse fails the content check.
PV_REGISTER_SETTINGS_CHECK(palvex::AppVersionComparerSettings,
                           [](const palvex::AppVersionComparerSettings& settings, pv::assets::CheckContext& context) {
  // Both addresses are checked whatever the current platform, and each bad one gets its own
  // report, located by a path such as "/fields/IosStoreUrl".
  for (auto [field, url] : {std::pair{"IosStoreUrl", &settings.IosStoreUrl}, std::pair{"AndroidStoreUrl", &settings.AndroidStoreUrl}}) {
    if (!pv::ParseWebAddress(*url)) {
      context.Report(settings.assetPath(), std::string("/fields/") + field, "not a well-formed http or https address");
    }
  }
});
