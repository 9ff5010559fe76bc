// RemoteConfigSettings: where the remote-configuration stand-in fetches its values from. With `url`
// set, an HTTP GET of that address answering with one JSON object; with none, the JSON object in
// `localFile` (relative to the assets root). Build configuration: the address is never logged.
// Depends on platform/assets.
#pragma once

#include <string>

#include "platform/assets/fields.h"
#include "platform/assets/settings_asset.h"

namespace pv::sdk {

class RemoteConfigSettings : public assets::SettingsAsset {
 public:
  std::string url;
  std::string localFile;

  void VisitFields(assets::FieldReader& f) { f("url", url)("localFile", localFile); }
};

}  // namespace pv::sdk
