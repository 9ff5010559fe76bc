/*
 * Works out the Android API level once and derives the weak-device flag from it. Both public
 * getters read one cached record, which the first call fills by passing the OS description through
 * the platform check and the parser.
 */
#include "core/is_device_weak_checker.h"

#include <charconv>
#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace palvex {

namespace {

struct Checked {
  int androidAPILevel = 0;
  bool isDeviceWeak = false;
};

const Checked& Check() {
  static const Checked checked = [] {
    Checked result;
    // CheckAndroidDevice must not see the fallback 0, which is below 27 and would mark every
    // device without a level as weak.
    if (std::optional<int> level = IsDeviceWeakChecker::ApiLevelOf(pv::Engine::Current().device())) {
      result.androidAPILevel = *level;
      result.isDeviceWeak = IsDeviceWeakChecker::CheckAndroidDevice(*level);
    }
    return result;
  }();
  return checked;
}

}  // namespace

bool IsDeviceWeakChecker::IsDeviceWeak() { return Check().isDeviceWeak; }

int IsDeviceWeakChecker::androidAPILevel() { return Check().androidAPILevel; }

std::optional<int> IsDeviceWeakChecker::ReadAndroidApiLevel(std::string_view osDescription) {
  size_t dash = osDescription.find('-');
  if (dash == std::string_view::npos) return std::nullopt;
  // For "Android OS 8.0.0 / API-26 (...)" this takes "26 ", trimmed below to "26" and parsed as
  // 26.
  std::string_view digits = osDescription.substr(dash + 1, 3);
  while (!digits.empty() && digits.front() == ' ') digits.remove_prefix(1);
  while (!digits.empty() && digits.back() == ' ') digits.remove_suffix(1);
  int level = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), level);
  // from_chars accepts a leading minus and stops at the first non-digit, so negative numbers and
  // leftover text are rejected here. Testing empty() first keeps front() valid.
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || digits.front() == '-') {
    return std::nullopt;
  }
  return level;
}

std::optional<int> IsDeviceWeakChecker::ApiLevelOf(const pv::Device& device) {
  // Other systems also put a "-" and a number in their description (Linux kernel versions do),
  // which is no API level.
  if (device.platform() != "Android") return std::nullopt;
  std::optional<int> level = ReadAndroidApiLevel(device.operatingSystem());
  if (level) pv::log::Info("Android API level - " + std::to_string(*level));
  return level;
}

}  // namespace palvex
