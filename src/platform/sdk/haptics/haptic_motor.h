// The device's vibration motor, one implementation per platform: none on the desktop
// (haptic_motor_desktop.cpp), the browser's navigator.vibrate where the browser has it, as on
// Android's (haptic_motor_web.cpp). Haptics records every pattern whatever the motor does.
#pragma once

#include <cstdint>

namespace pv::sdk {

enum class HapticType : std::int32_t;

// Starts the pattern on the motor, replacing one still playing.
void RunHapticMotor(HapticType type);
// Stops the motor.
void StopHapticMotor();

}  // namespace pv::sdk
