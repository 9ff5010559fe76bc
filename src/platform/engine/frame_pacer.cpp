/*
 * Sleeps a frame loop up to a running deadline kept between calls.
 */
#include "platform/engine/frame_pacer.h"

#include <thread>

namespace pv {

void FramePacer::Wait(int fps, Clock::time_point frameStart) {
  if (fps <= 0) {
    fps_ = 0;
    return;
  }
  auto length = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
  bool counting = fps_ == fps && due_ != Clock::time_point{};
  fps_ = fps;
  due_ = counting ? due_ + length : frameStart + length;
  auto now = Clock::now();
  if (now >= due_) {
    // At 50 fps, 5 ms late keeps the deadline; 25 ms late restarts from now.
    if (now - due_ > length) due_ = now;
    return;
  }
  std::this_thread::sleep_until(due_);
}

}  // namespace pv
