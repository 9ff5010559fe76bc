// VibrationController: the player's persistent vibration choice, kept in the preferences under
// "isVibrationEnabledKey" as 1 (on, the default) or 0 (off), read once when it initialises.
// PlayVibration plays through the haptics package only when the choice and the caller's flag are
// both on. The game plays its haptics through HapticBroker, whose switch is separate.
// Depends on the engine's preferences (of Engine::Current()), platform/di and platform/sdk/haptics.
#pragma once

#include "platform/di/inject.h"
#include "platform/di/lifecycle.h"
#include "platform/sdk/haptics/haptics.h"

namespace palvex {

class VibrationController : public pv::di::IInitializable {
 public:
  using Interfaces = pv::di::Types<pv::di::IInitializable>;
  static constexpr const char* kPreferenceKey = "isVibrationEnabledKey";

  void Initialize() override;

  bool IsVibrationEnabled() const { return isVibrationEnabled_; }
  // Stores the choice and writes the preference.
  void SetVibrationEnabled(bool enabled);
  void PlayVibration(pv::sdk::HapticType type, bool isEnabledOnAndroid);

 private:
  bool isVibrationEnabled_ = true;
};

}  // namespace palvex
