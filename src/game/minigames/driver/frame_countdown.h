// FrameCountdown: a number of frames that restarts at a value and drops by one each frame, for
// things that stay changed a while after their cause is gone (a hidden roof, a wall nearby).
// Header only; no dependencies.
#pragma once

namespace palvex::driver {

struct FrameCountdown {
  int value = 0;

  void Restart(int frames) { value = frames; }
  bool running() const { return value > 0; }
  // One frame passes: drops by 1 while above 0; true on the frame it goes from 1 to 0.
  bool Tick() { return value > 0 && --value == 0; }
};

}  // namespace palvex::driver
