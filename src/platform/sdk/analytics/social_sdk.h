// SocialSdk: the social SDK stand-in. Its initialisation completes asynchronously, on the main
// thread, after a configured delay (a setting makes the first attempts fail); once initialised it
// records app activations and app events in "social.jsonl".
// Does not: buffer events itself (its callers do, as with the real SDK).
// Depends on platform/tasks (the delay) and json_lines_log.h.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/di/inject.h"
#include "platform/sdk/analytics/json_lines_log.h"
#include "platform/sdk/analytics/sdk_settings.h"

namespace pv::sdk {

class SocialSdk {
 public:
  using Inject = di::Ctor<const SocialSdkSettings&>;
  // Logs in the engine's data directory.
  explicit SocialSdk(const SocialSdkSettings& settings);
  SocialSdk(const SocialSdkSettings& settings, std::filesystem::path logFile);

  bool IsInitialized() const { return state_->initialized; }
  // Starts an initialisation; `onInitComplete` runs when it ends, successful or not (see
  // IsInitialized). Main thread only; nothing runs once the SDK is gone.
  void Init(std::function<void()> onInitComplete);
  // Records an app activation; ignored before initialisation.
  void ActivateApp();
  // Records an app event; ignored before initialisation.
  void LogAppEvent(std::string name, std::optional<float> valueToSum, EventParams params);

  JsonLinesLog& log() { return log_; }

 private:
  struct State {
    bool initialized = false;
    int failuresLeft = 0;
  };
  int delayMs_;
  std::shared_ptr<State> state_ = std::make_shared<State>();
  JsonLinesLog log_;
};

}  // namespace pv::sdk
