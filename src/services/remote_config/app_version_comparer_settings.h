// AppVersionComparerSettings: the store pages of the game, one per platform; the update prompt
// opens the one of the running platform. Depends on platform/assets and the engine's device.
#pragma once

#include <string>

#include "platform/assets/fields.h"
#include "platform/assets/settings_asset.h"

namespace palvex {

class AppVersionComparerSettings : public pv::assets::SettingsAsset {
 public:
  std::string IosStoreUrl;
  std::string AndroidStoreUrl;

  // AndroidStoreUrl on Android, IosStoreUrl elsewhere (the device of Engine::Current()).
  const std::string& GetStoreUrl() const;

  void VisitFields(pv::assets::FieldReader& f) { f("IosStoreUrl", IosStoreUrl)("AndroidStoreUrl", AndroidStoreUrl); }
};

}  // namespace palvex
