/*
 * Imitates an SDK that becomes ready late. Init starts a delayed task whose end either uses up one
 * configured failure or sets the flag in state_, and the recording methods discard their input
 * until that flag is set.
 */
#include "platform/sdk/analytics/social_sdk.h"

#include "platform/sdk/analytics/sdk_log_file.h"
#include "platform/tasks/waits.h"

namespace pv::sdk {

namespace {
Task<void> CompleteInit(int delayMs, std::weak_ptr<void> alive, std::function<void()> done) {
  co_await Delay(delayMs);
  // `done` captures the SDK by raw pointer, so the weak pointer is tested after the delay, just
  // before the call.
  if (!alive.expired()) done();
}
}  // namespace

SocialSdk::SocialSdk(const SocialSdkSettings& settings) : SocialSdk(settings, SdkFile("social.jsonl")) {}

SocialSdk::SocialSdk(const SocialSdkSettings& settings, std::filesystem::path logFile)
    : delayMs_(settings.initDelayMs < 0 ? 0 : settings.initDelayMs), log_(std::move(logFile)) {
  state_->failuresLeft = settings.failingInits;
}

void SocialSdk::Init(std::function<void()> onInitComplete) {
  CompleteInit(delayMs_, state_, [this, done = std::move(onInitComplete)] {
    State& state = *state_;
    // With failingInits at 2, the first two completions fail and the third succeeds.
    if (state.failuresLeft > 0) {
      --state.failuresLeft;
    } else {
      state.initialized = true;
    }
    log_.Write(state.initialized ? "init" : "init_failed", "");
    // Runs last, so the callback already sees the new IsInitialized().
    if (done) done();
  });
}

void SocialSdk::ActivateApp() {
  if (IsInitialized()) log_.Write("activate_app", "");
}

void SocialSdk::LogAppEvent(std::string name, std::optional<float> valueToSum, EventParams params) {
  if (!IsInitialized()) return;
  if (valueToSum) params.Set("_value_to_sum", *valueToSum);
  log_.Write("app_event", std::move(name), std::move(params));
}

}  // namespace pv::sdk
