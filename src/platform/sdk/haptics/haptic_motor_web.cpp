#include <emscripten.h>

#include "platform/sdk/haptics/haptic_motor.h"
#include "platform/sdk/haptics/haptics.h"

namespace pv::sdk {

namespace {

// On, off, on... in milliseconds; a browser without a motor (or without the API) ignores them.
EM_JS(void, Vibrate, (int first, int pause, int second), {
  if (!navigator.vibrate) return;
  navigator.vibrate(second > 0 ? [first, pause, second] : first);
});

}  // namespace

void RunHapticMotor(HapticType type) {
  switch (type) {
    case HapticType::Selection: Vibrate(8, 0, 0); break;
    case HapticType::LightImpact: Vibrate(12, 0, 0); break;
    case HapticType::MediumImpact: Vibrate(20, 0, 0); break;
    case HapticType::HeavyImpact: Vibrate(35, 0, 0); break;
    case HapticType::Success: Vibrate(15, 60, 25); break;
    case HapticType::Warning: Vibrate(30, 80, 30); break;
    case HapticType::Failure: Vibrate(45, 70, 45); break;
    case HapticType::None: break;
  }
}

void StopHapticMotor() { Vibrate(0, 0, 0); }

}  // namespace pv::sdk
