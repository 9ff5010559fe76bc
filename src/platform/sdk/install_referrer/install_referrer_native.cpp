/*
 * Each query starts its own timed coroutine, which sends the configured text when its delay is
 * over. The coroutine holds a weak reference to the bridge's alive_ flag, so an answer falling due
 * after the bridge is destroyed is dropped.
 */
#include "platform/sdk/install_referrer/install_referrer_native.h"

#include "platform/assets/registry.h"
#include "platform/engine/messages.h"
#include "platform/tasks/waits.h"

PV_REGISTER_SETTINGS(pv::sdk::InstallReferrerSettings, "InstallReferrerSettings");

namespace pv::sdk {

namespace {
Task<void> AnswerLater(Engine& engine, int delayMs, std::string text, std::weak_ptr<bool> alive) {
  co_await Delay(delayMs);
  // This test must come before the engine is used, since the wait can outlast the bridge.
  if (alive.expired()) co_return;
  SendMessage(engine, InstallReferrerNative::kBridgeObject, InstallReferrerNative::kCallbackMethod, text);
}
}  // namespace

InstallReferrerNative::InstallReferrerNative(Engine& engine, InstallReferrerSettings settings)
    : engine_(engine), settings_(std::move(settings)) {}

InstallReferrerNative::~InstallReferrerNative() = default;

InstallReferrerNative& InstallReferrerNative::Attach(Engine& engine, const InstallReferrerSettings& settings) {
  if (auto* existing = engine.FindSubsystem<InstallReferrerNative>()) return *existing;
  return engine.AddSubsystem(std::make_unique<InstallReferrerNative>(engine, settings));
}

void InstallReferrerNative::GetAttributionDetails() {
  ++requests_;
  // A negative delay counts as 0.
  AnswerLater(engine_, std::max(0, settings_.answerDelayMs), settings_.attributionDetails, alive_);
}

}  // namespace pv::sdk
