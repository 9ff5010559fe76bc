// Frame time and game time, advanced once per frame by the engine.
#pragma once

#include <cstdint>

namespace pv {

struct Time {
  static constexpr double kFixedDeltaTime = 0.02;  // the physics step, in game seconds
  static constexpr double kMaximumDeltaTime = 1.0 / 3.0;  // a frame never advances game time by more

  double time = 0;              // scaled game time since start-up, seconds
  double unscaledTime = 0;      // real time since start-up as the frame saw it, seconds
  double deltaTime = 0;         // scaled, clamped time of this frame (the fixed step inside fixed steps)
  double unscaledDeltaTime = 0; // real time of this frame, clamped
  double fixedTime = 0;         // game time of the last fixed step
  double timeScale = 1;
  std::int64_t frameCount = 0;
  bool inFixedStep = false;
};

}  // namespace pv
