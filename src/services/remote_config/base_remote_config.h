// BaseRemoteConfig: a settings asset whose fields carry editor-set defaults and are tied to remote
// keys (the key table of the derived configuration). Injection (Construct) fills the fields from
// what the provider holds now, then starts a fetch that nobody awaits; when it succeeds the fields
// are filled again from the fresh values. A failed fetch is tried again at once while the device
// reaches a network, after pauses of coefficient^attempt seconds while it does not, until
// `requeryAttemptsCount` attempts are used up. After every fill OnUpdatedCalled runs, then the
// OnUpdated subscribers.
// Copies (the container makes one from the asset) take the editor-set values only.
// Not here: which fields there are (GameRemoteConfig). Depends on the provider interface, the engine
// (device reachability, log), tasks and platform/assets.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/assets/fields.h"
#include "platform/assets/settings_asset.h"
#include "platform/engine/event.h"
#include "services/remote_config/remote_property_meta.h"

namespace palvex {

class BaseRemoteConfig : public pv::assets::SettingsAsset {
 public:
  struct RemoteSetupData {
    bool isUpdateFinished = false;  // the fields were filled at least once
    bool fromServer = false;        // the last fill used fresh server values
  };

  int requeryAttemptsCount = 3;           // fetch attempts per run
  int exponentialBackoffCoefficient = 2;  // base of the offline pauses, in seconds

  ~BaseRemoteConfig() override;

  // The container's injection step: keeps the provider and initialises.
  void Construct(IRemoteConfigProvider& configProvider);
  // Builds the key table, fills the fields from the provider and starts the fetch. Once only.
  void Initialize();
  // Fills every field whose key the provider knows, in table order, then tells the subscribers.
  void UpdateFields(bool fromServer);
  // The retry routine from attempt `attemptsCount` on; nobody needs to await it.
  pv::Task<void> FetchFromServerAsync(int attemptsCount);
  void FireOnUpdatedEvent(bool fromServer);

  // OnUpdated(fromServer). A subscriber added after the first fill makes the event fire at once,
  // to every subscriber, with the last fill's fromServer.
  pv::ConnectionId AddOnUpdated(std::function<void(bool)> handler);
  void RemoveOnUpdated(pv::ConnectionId id) { onUpdated_.Unsubscribe(id); }

  const RemoteSetupData& remoteSetupData() const { return remoteSetupData_; }
  const std::vector<RemotePropertyMeta>& propertyMetas() const { return *propertyMetas_; }

  void VisitFields(pv::assets::FieldReader& f) {
    f("requeryAttemptsCount", requeryAttemptsCount)("exponentialBackoffCoefficient", exponentialBackoffCoefficient);
  }

 protected:
  BaseRemoteConfig() = default;
  BaseRemoteConfig(const BaseRemoteConfig& other);
  BaseRemoteConfig& operator=(const BaseRemoteConfig&) = delete;

  // The key table: every remote key with the field it fills, in declaration order.
  virtual std::vector<RemotePropertyMeta> CollectRemoteProperties() = 0;
  // Runs after every fill, before the subscribers hear of it.
  virtual void OnUpdatedCalled() {}

 private:
  void Assign(const RemotePropertyMeta& meta);

  IRemoteConfigProvider* configProvider_ = nullptr;
  pv::Event<bool> onUpdated_;
  RemoteSetupData remoteSetupData_;
  std::optional<std::vector<RemotePropertyMeta>> propertyMetas_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // the retry routine stops once false
};

}  // namespace palvex
