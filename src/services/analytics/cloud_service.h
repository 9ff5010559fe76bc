// CloudService: starts the cloud SDK and tells its users when it is ready. The SDK's dependency
// check answers on a worker thread; the answer is posted to the main thread and only there does
// IsCloudInitialized change and do the OnInitialize callbacks run, so they never race with event
// tracking. Ready happens at most once and is never undone; an unavailable SDK stays not ready for
// the run (one error line with the status).
// Depends on platform/sdk/cloud, platform/tasks (the main-thread queue), platform/di.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/di/inject.h"
#include "platform/di/lifecycle.h"
#include "platform/engine/event.h"
#include "platform/sdk/cloud/cloud_sdk.h"

namespace palvex {

class CloudService : public pv::di::IInitializable {
 public:
  using Inject = pv::di::Ctor<pv::sdk::CloudSdk&>;
  explicit CloudService(pv::sdk::CloudSdk& sdk);

  // Starts the dependency check, then switches crash-report collection on without waiting.
  void Initialize() override;

  // Appends the callback; when the SDK is ready already, runs it (only it) at once. Returns the
  // id that removes it.
  pv::ConnectionId AddOnInitialize(std::function<void()> callback);
  void RemoveOnInitialize(pv::ConnectionId id) { onInitialize_.Unsubscribe(id); }

  bool IsCloudInitialized() const { return isCloudInitialized_; }
  // Hands the parameters (the caller's copy) and the name to the SDK's event logging.
  void LogEvent(const std::string& eventName, std::vector<pv::sdk::CloudParameter> parameters);

 private:
  void SetCloudInitialized(bool value);
  void OnDependencyCheck(pv::sdk::DependencyStatus status);

  pv::sdk::CloudSdk& sdk_;
  pv::Event<> onInitialize_;
  bool isCloudInitialized_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // posted answers check it
};

}  // namespace palvex
