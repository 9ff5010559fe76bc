// HapticBroker: the game's one way to play haptics, throttled and with a global switch.
// Vibrate(type) plays at most one pattern per frame: a request less than the current frame's
// duration after the last one is dropped, not queued. Vibrate(type, period) throttles by its own
// period and its own timestamp, for patterns repeated in a loop. The switch starts on at every
// launch and is not saved (the persisted preference is VibrationController's).
// The state is the running engine's (one per process; made on first use), so it lasts for the
// process and a new engine starts fresh. Times are game time in seconds.
// Depends on the engine core and platform/sdk/haptics.
#pragma once

#include "platform/sdk/haptics/haptics.h"

namespace palvex {

class HapticBroker {
 public:
  HapticBroker() = delete;

  static bool VibrationDisabled();
  static void SetVibrationDisabled(bool disabled);
  // Plays `type` unless vibration is disabled or a single vibration played within this frame.
  static void Vibrate(pv::sdk::HapticType type);
  // Plays `type` unless vibration is disabled or the last looped vibration is less than `period`
  // seconds old.
  static void Vibrate(pv::sdk::HapticType type, double period);
  // Cancels running vibrations, once any has been played since start-up.
  static void CancelAll();
};

}  // namespace palvex
