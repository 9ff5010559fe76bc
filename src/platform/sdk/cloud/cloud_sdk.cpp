/*
 * Turns a dependency status into its name and cloud events into lines of the JSON log; the
 * dependency check itself is built per platform.
 */
#include "platform/sdk/cloud/cloud_sdk.h"

#include "platform/assets/registry.h"
#include "platform/sdk/analytics/sdk_log_file.h"

PV_REGISTER_SETTINGS(pv::sdk::CloudSdkSettings, "CloudSdkSettings");

namespace pv::sdk {

std::string_view ToString(DependencyStatus status) {
  for (const auto& [value, name] : assets::EnumNames<DependencyStatus>::values) {
    if (value == status) return name;
  }
  // Reached only by a value outside the table, such as one cast from an integer.
  return "Unknown";
}

CloudSdk::CloudSdk(const CloudSdkSettings& settings) : CloudSdk(settings, SdkFile("cloud.jsonl")) {}

CloudSdk::CloudSdk(const CloudSdkSettings& settings, std::filesystem::path logFile)
    : settings_(settings), log_(std::move(logFile)) {}

void CloudSdk::LogEvent(std::string name, std::vector<CloudParameter> parameters) {
  EventParams params;
  params.reserve(parameters.size());
  for (CloudParameter& parameter : parameters) {
    // The visitor hands Set the held type itself, not the variant; a text is moved out, which is
    // fine because the parameters were taken by value.
    std::visit([&](auto& value) { params.Set(parameter.name, std::move(value)); }, parameter.value);
  }
  log_.Write("event", std::move(name), std::move(params));
}

}  // namespace pv::sdk
