// Waits out the rest of a frame at a target rate by sleeping, never by spinning. Deadlines follow
// each other (each frame is due one frame length after the last was due), so a sleep that wakes a
// little late does not make the next frame late too; a frame that ran more than a frame over starts
// the count anew rather than rushing frames to catch up. For loops that pace themselves; a loop
// driven from outside (the browser's) does not use it.
#pragma once

#include <chrono>

namespace pv {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;

  // Sleeps until the frame that began at `frameStart` has lasted 1/fps s on the steady count;
  // returns at once for fps <= 0.
  void Wait(int fps, Clock::time_point frameStart);

 private:
  Clock::time_point due_{};
  int fps_ = 0;
};

}  // namespace pv
