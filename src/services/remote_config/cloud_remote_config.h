// CloudRemoteConfig: the remote values of the cloud SDK's remote-configuration service. A fetch
// waits until the cloud SDK is ready (CloudService::OnInitialize; it stays pending for a run in
// which the SDK never becomes ready), then fetches from the server with no cache and, when that
// worked, activates the values, so they are served now and at the next start-up.
// Depends on CloudService (services/analytics), the SDK's RemoteConfigService and tasks.
#pragma once

#include <memory>
#include <string_view>

#include "platform/di/inject.h"
#include "platform/sdk/remote_config/remote_config_service.h"
#include "services/analytics/cloud_service.h"
#include "services/remote_config/remote_config_provider.h"

namespace palvex {

class CloudRemoteConfig : public IRemoteConfigProvider {
 public:
  using Inject = pv::di::Ctor<CloudService&, pv::sdk::RemoteConfigService&>;
  CloudRemoteConfig(CloudService& cloudService, pv::sdk::RemoteConfigService& remoteConfig)
      : cloudService_(cloudService), remoteConfig_(remoteConfig) {}
  ~CloudRemoteConfig() override { *alive_ = false; }

  pv::Task<bool> FetchFromServerAsync() override;
  // Text as sent; 32-bit integers must fit; single floats are narrowed from doubles.
  std::optional<RemoteValue> GetValue(std::string_view key, RemoteValueType type) override;
  bool HasKey(std::string_view key) override { return remoteConfig_.HasKey(key); }

  // Fetches with no cache and activates on success; a cancelled fetch counts as a success.
  pv::Task<bool> TryFetch();

 private:
  struct PendingFetch;
  pv::Task<void> FetchWhenReady(std::shared_ptr<PendingFetch> pending);

  CloudService& cloudService_;
  pv::sdk::RemoteConfigService& remoteConfig_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace palvex
