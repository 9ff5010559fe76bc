// EngineRemoteSettings: the engine's own remote-settings service, a local stand-in. It holds one
// table of values; each answer (from the server or from the cache) replaces the table and raises
// `completed` with whether it came from the server, whether anything changed and the response
// code. Main thread only.
// Not here: any fetching of its own (Update is the answer arriving). Depends on the engine's events.
#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/engine/event.h"
#include "platform/sdk/remote_config/remote_config_value.h"

namespace pv::sdk {

class EngineRemoteSettings {
 public:
  // wasUpdatedFromServer, settingsChanged, serverResponse
  Event<bool, bool, int> completed;

  void Update(bool fromServer, nlohmann::json values, int responseCode);

  bool HasKey(std::string_view key) const { return values_.contains(key); }
  ConfigValue GetValue(std::string_view key) const;

 private:
  nlohmann::json values_ = nlohmann::json::object();
};

}  // namespace pv::sdk
