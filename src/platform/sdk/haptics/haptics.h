// Haptics: the stand-in for the phone's haptics package. It plays the package's patterns by
// recording each one with the game time and frame it was played in, and on the device's motor
// where there is one (the browser's vibration; none on a desktop, haptic_motor.h), and counts
// cancellations. One per engine, made on first use (Haptics::Get).
// Depends on the engine core.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/engine.h"

namespace pv::sdk {

enum class HapticType : std::int32_t {
  Selection = 0,
  Success = 1,
  Warning = 2,
  Failure = 3,
  LightImpact = 4,
  MediumImpact = 5,
  HeavyImpact = 6,
  None = 7,
};

class Haptics : public Subsystem {
 public:
  struct Played {
    HapticType type;
    double time;              // game time when it played
    std::int64_t frame;
  };

  explicit Haptics(Engine& engine) : engine_(engine) {}
  // The engine's haptics, installed on first use.
  static Haptics& Get(Engine& engine);

  // Plays the pattern (records it, and runs the motor).
  void Play(HapticType type);
  // Stops whatever is playing (counted, and the motor stopped).
  void CancelAll();

  const std::vector<Played>& played() const { return played_; }
  int cancellations() const { return cancellations_; }

 private:
  Engine& engine_;
  std::vector<Played> played_;
  int cancellations_ = 0;
};

}  // namespace pv::sdk
