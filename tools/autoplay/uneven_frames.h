// UnevenFrames: while it lives, a headless engine's frames are as uneven as a real clock's in a
// window without vertical sync: bursts of very short frames between normal ones (each sixteenth
// frame twice the virtual step, the others a two-hundredth of it). For tests that show a pilot or
// a game playing the same whatever the frame times. Header only; depends on the engine core.
#pragma once

#include "platform/engine/engine.h"

namespace palvex::autoplay {

class UnevenFrames {
 public:
  explicit UnevenFrames(pv::Engine& engine) : engine_(engine) {
    hook_ = engine_.AddHook(pv::FramePhase::PumpEvents, [this] { engine_.SetTimeScale(++frame_ % 16 == 0 ? 2.0 : 0.005); });
  }
  ~UnevenFrames() {
    engine_.RemoveHook(hook_);
    engine_.SetTimeScale(1);
  }
  UnevenFrames(const UnevenFrames&) = delete;
  UnevenFrames& operator=(const UnevenFrames&) = delete;

 private:
  pv::Engine& engine_;
  int hook_ = 0;
  int frame_ = 0;
};

}  // namespace palvex::autoplay
