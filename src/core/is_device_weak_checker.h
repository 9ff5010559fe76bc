// IsDeviceWeakChecker: whether the device is too weak for 60 frames per second. Only the Android
// API level decides, read once per process from the OS description ("Android OS 8.0.0 / API-26
// (...)"): below 27 is weak. Anywhere else, or when the description holds no level, the device
// counts as not weak. Depends on the engine's device description (of Engine::Current()).
#pragma once

#include <optional>
#include <string_view>

namespace pv {
class Device;
}

namespace palvex {

class IsDeviceWeakChecker {
 public:
  // Decided on the first call, for the rest of the process.
  static bool IsDeviceWeak();
  // The API level read at that time; 0 when there was none.
  static int androidAPILevel();

  // The three characters after the first "-" in the description, as a decimal number (blanks
  // around it allowed); nothing when they are not one.
  static std::optional<int> ReadAndroidApiLevel(std::string_view osDescription);
  // Weak below API level 27.
  static bool CheckAndroidDevice(int androidApiLevel) { return androidApiLevel < 27; }
  // The level of an Android device, nothing elsewhere; logs "Android API level - <level>".
  static std::optional<int> ApiLevelOf(const pv::Device& device);
};

}  // namespace palvex
