/*
 * Readiness flows one way: the dependency check's answer is posted to the main thread, turned into
 * a flag there, and a change to true raises the callbacks. LogEvent does not test the flag, so
 * callers check IsCloudInitialized first.
 */
#include "services/analytics/cloud_service.h"

#include "platform/engine/log.h"
#include "platform/tasks/scheduler.h"

namespace palvex {

CloudService::CloudService(pv::sdk::CloudSdk& sdk) : sdk_(sdk) { onInitialize_.Subscribe([] {}); }

void CloudService::Initialize() {
  std::shared_ptr<pv::MainThreadQueue> mainThread = pv::tasks::MainThread();
  std::weak_ptr<bool> alive = alive_;
  sdk_.CheckAndFixDependenciesAsync([this, mainThread, alive](pv::sdk::DependencyStatus status) {
    // On the SDK's worker thread: nothing here but the hand-over.
    mainThread->Post([this, alive, status] {
      // The weak pointer is tested inside the posted task, because the service may be destroyed
      // while the answer waits in the queue; `this` is not touched before that.
      if (!alive.expired()) OnDependencyCheck(status);
    });
  });
  sdk_.SetCrashCollectionEnabled(true);
}

void CloudService::OnDependencyCheck(pv::sdk::DependencyStatus status) {
  SetCloudInitialized(status == pv::sdk::DependencyStatus::Available);
  if (status != pv::sdk::DependencyStatus::Available) {
    pv::log::Error("Could not resolve all cloud SDK dependencies: " + std::string(pv::sdk::ToString(status)));
  }
}

void CloudService::SetCloudInitialized(bool value) {
  // The flag starts false, so an unavailable status changes nothing, and a repeated true does not
  // run the callbacks twice.
  if (value == isCloudInitialized_) return;
  isCloudInitialized_ = value;
  if (value) onInitialize_.Raise();
}

pv::ConnectionId CloudService::AddOnInitialize(std::function<void()> callback) {
  pv::ConnectionId id = onInitialize_.Subscribe(callback);
  if (isCloudInitialized_) callback();
  return id;
}

void CloudService::LogEvent(const std::string& eventName, std::vector<pv::sdk::CloudParameter> parameters) {
  sdk_.LogEvent(eventName, std::move(parameters));
}

}  // namespace palvex
