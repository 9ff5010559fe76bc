#include "platform/sdk/haptics/haptic_motor.h"

namespace pv::sdk {

// A desktop has no motor.
void RunHapticMotor(HapticType) {}
void StopHapticMotor() {}

}  // namespace pv::sdk
