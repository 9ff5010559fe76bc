/*
 * Keeps one record of patterns and cancellations per engine and forwards both to the motor.
 */
#include "platform/sdk/haptics/haptics.h"

#include "platform/sdk/haptics/haptic_motor.h"

namespace pv::sdk {

Haptics& Haptics::Get(Engine& engine) {
  if (Haptics* haptics = engine.FindSubsystem<Haptics>()) return *haptics;
  return engine.AddSubsystem(std::make_unique<Haptics>(engine));
}

void Haptics::Play(HapticType type) {
  // Recorded before the motor runs and without looking at the type, so None is listed too.
  played_.push_back({type, engine_.time().time, engine_.time().frameCount});
  RunHapticMotor(type);
}

void Haptics::CancelAll() {
  ++cancellations_;
  StopHapticMotor();
}

}  // namespace pv::sdk
