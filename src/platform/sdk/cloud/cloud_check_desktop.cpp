// The dependency check on the desktop: a worker thread per check that waits out the settings' time.
#include "platform/sdk/cloud/cloud_sdk.h"

namespace pv::sdk {

CloudSdk::~CloudSdk() {
  for (auto& check : checks_) check.request_stop();
  wake_.notify_all();
}

void CloudSdk::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
  checks_.emplace_back([this, done = std::move(done)](std::stop_token stop) {
    std::unique_lock lock(mutex_);
    wake_.wait_for(lock, stop, std::chrono::milliseconds(settings_.dependencyCheckMs), [] { return false; });
    if (stop.stop_requested()) return;
    lock.unlock();
    done(settings_.dependencyStatus);
  });
}

}  // namespace pv::sdk
