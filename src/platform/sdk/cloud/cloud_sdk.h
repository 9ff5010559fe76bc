// CloudSdk: the cloud SDK stand-in: its check of native dependencies, its crash-report switch and
// its event analytics. The check completes on a worker thread of its own after a configured delay,
// as the real one does, with the status the settings name (so a run can be made to see the SDK
// unavailable). Logged events go to "cloud.jsonl".
// Does not: bring the check's answer to the main thread (its users do), or remote configuration
// (platform/sdk/remote_config).
// Depends on platform/sdk/analytics (the event log), platform/assets and platform/di.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <variant>
#include <vector>

#include "platform/assets/fields.h"
#include "platform/assets/settings_asset.h"
#include "platform/di/inject.h"
#include "platform/sdk/analytics/json_lines_log.h"

namespace pv::sdk {

enum class DependencyStatus { Available, Missing, UpdateRequired, Disabled };

std::string_view ToString(DependencyStatus status);

}  // namespace pv::sdk

template <>
struct pv::assets::EnumNames<pv::sdk::DependencyStatus> {
  static constexpr std::pair<pv::sdk::DependencyStatus, std::string_view> values[] = {
      {pv::sdk::DependencyStatus::Available, "Available"},
      {pv::sdk::DependencyStatus::Missing, "Missing"},
      {pv::sdk::DependencyStatus::UpdateRequired, "UpdateRequired"},
      {pv::sdk::DependencyStatus::Disabled, "Disabled"}};
};

namespace pv::sdk {

class CloudSdkSettings : public assets::SettingsAsset {
 public:
  int dependencyCheckMs = 300;  // how long the dependency check takes
  DependencyStatus dependencyStatus = DependencyStatus::Available;

  void VisitFields(assets::FieldReader& f) {
    f("dependencyCheckMs", dependencyCheckMs)("dependencyStatus", dependencyStatus);
  }
};

// One parameter of a cloud event: a name with a text, an integer or a floating-point value.
struct CloudParameter {
  std::string name;
  std::variant<std::string, std::int64_t, double> value;
};

class CloudSdk {
 public:
  using Inject = di::Ctor<const CloudSdkSettings&>;
  // Logs in the engine's data directory.
  explicit CloudSdk(const CloudSdkSettings& settings);
  CloudSdk(const CloudSdkSettings& settings, std::filesystem::path logFile);
  // Waits for a check still running (it ends early; its callback is not called then).
  ~CloudSdk();
  CloudSdk(const CloudSdk&) = delete;
  CloudSdk& operator=(const CloudSdk&) = delete;

  // Starts the dependency check; `done` runs with the status on the check's worker thread (desktop,
  // cloud_check_desktop.cpp) or on the main thread's event loop (browser, cloud_check_web.cpp).
  void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done);
  void SetCrashCollectionEnabled(bool enabled) { crashCollection_ = enabled; }
  bool crashCollectionEnabled() const { return crashCollection_; }
  // Records the event; safe from any thread.
  void LogEvent(std::string name, std::vector<CloudParameter> parameters);

  JsonLinesLog& log() { return log_; }

 private:
  const CloudSdkSettings settings_;
  JsonLinesLog log_;
  bool crashCollection_ = false;
  std::mutex mutex_;
  std::condition_variable_any wake_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // the browser's checks look at it
  std::vector<std::jthread> checks_;  // the desktop's; last: they stop before the rest goes
};

}  // namespace pv::sdk
