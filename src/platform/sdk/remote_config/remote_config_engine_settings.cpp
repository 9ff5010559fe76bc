/*
 * Each answer replaces the whole table, so keys missing from it are gone.
 */
#include "platform/sdk/remote_config/remote_config_engine_settings.h"

namespace pv::sdk {

void EngineRemoteSettings::Update(bool fromServer, nlohmann::json values, int responseCode) {
  // Compared before the replacement; handlers run after it and read the new values.
  bool changed = values != values_;
  values_ = std::move(values);
  completed.Raise(fromServer, changed, responseCode);
}

ConfigValue EngineRemoteSettings::GetValue(std::string_view key) const {
  auto found = values_.find(key);
  return found == values_.end() ? ConfigValue() : ConfigValue(*found);
}

}  // namespace pv::sdk
