// EngineRemoteConfig: remote values from the engine's own remote-settings service. It is a second
// provider that no installer binds. A fetch completes with true at the first answer that came from
// the server; answers from the cache are ignored, so it never completes with false. Only text,
// 32-bit integers, single floats and booleans are read (the service's typed getters).
// Depends on the SDK's EngineRemoteSettings and tasks.
#pragma once

#include <memory>
#include <string_view>

#include "platform/di/inject.h"
#include "platform/sdk/remote_config/remote_config_engine_settings.h"
#include "services/remote_config/remote_config_provider.h"

namespace palvex {

class EngineRemoteConfig : public IRemoteConfigProvider {
 public:
  using Inject = pv::di::Ctor<pv::sdk::EngineRemoteSettings&>;
  explicit EngineRemoteConfig(pv::sdk::EngineRemoteSettings& settings) : settings_(settings) {}

  pv::Task<bool> FetchFromServerAsync() override;
  std::optional<RemoteValue> GetValue(std::string_view key, RemoteValueType type) override;
  bool HasKey(std::string_view key) override { return settings_.HasKey(key); }

 private:
  pv::sdk::EngineRemoteSettings& settings_;
};

}  // namespace palvex
