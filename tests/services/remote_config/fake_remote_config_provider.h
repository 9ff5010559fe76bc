// A remote-configuration provider for tests: it serves `held`, and a fetch that succeeds makes
// `server` the held values. Values convert as the cloud provider's do.
#pragma once

#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/engine.h"
#include "services/remote_config/remote_config_provider.h"
#include "services/remote_config/remote_value_conversion.h"

namespace palvex::testing {

class FakeRemoteConfigProvider : public IRemoteConfigProvider {
 public:
  nlohmann::json held = nlohmann::json::object();
  nlohmann::json server = nlohmann::json::object();
  bool fetchSucceeds = true;
  std::vector<double> fetchTimes;  // real time of each fetch

  pv::Task<bool> FetchFromServerAsync() override {
    fetchTimes.push_back(pv::Engine::Current().time().unscaledTime);
    if (fetchSucceeds) held = server;
    return pv::FromResult(fetchSucceeds);
  }
  std::optional<RemoteValue> GetValue(std::string_view key, RemoteValueType type) override {
    return ToRemoteValue(pv::sdk::ConfigValue(held.at(key)), type);
  }
  bool HasKey(std::string_view key) override { return held.contains(key); }
};

}  // namespace palvex::testing
