// The dependency check in the browser, which has no threads: a timer on the main thread's event
// loop; a check whose SDK is gone by then does nothing.
#include <emscripten.h>

#include <memory>

#include "platform/sdk/cloud/cloud_sdk.h"

namespace pv::sdk {

namespace {

struct PendingCheck {
  std::shared_ptr<bool> alive;
  DependencyStatus status;
  std::function<void(DependencyStatus)> done;
};

}  // namespace

CloudSdk::~CloudSdk() { *alive_ = false; }

void CloudSdk::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
  auto* check = new PendingCheck{alive_, settings_.dependencyStatus, std::move(done)};
  emscripten_async_call(
      [](void* arg) {
        std::unique_ptr<PendingCheck> check(static_cast<PendingCheck*>(arg));
        if (*check->alive) check->done(check->status);
      },
      check, settings_.dependencyCheckMs);
}

}  // namespace pv::sdk
