/*
 * Keeps the vibration switch in memory and in the preferences, and checks it before each haptic.
 * Initialize must run before a stored "off" takes effect.
 */
#include "game/levels/vibration_controller.h"

#include "platform/engine/engine.h"

namespace palvex {

void VibrationController::Initialize() {
  // A stored value other than 1 reads as off.
  isVibrationEnabled_ = pv::Engine::Current().prefs().GetInt(kPreferenceKey, 1) == 1;
}

void VibrationController::SetVibrationEnabled(bool enabled) {
  isVibrationEnabled_ = enabled;
  pv::Prefs& prefs = pv::Engine::Current().prefs();
  prefs.SetInt(kPreferenceKey, enabled ? 1 : 0);
  prefs.Save();
}

void VibrationController::PlayVibration(pv::sdk::HapticType type, bool isEnabledOnAndroid) {
  if (isVibrationEnabled_ && isEnabledOnAndroid) pv::sdk::Haptics::Get(pv::Engine::Current()).Play(type);
}

}  // namespace palvex
