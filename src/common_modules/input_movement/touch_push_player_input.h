// TouchPushPlayerInput: gestures from the screen's touches, read every frame (a tickable). It
// follows one finger, the first that began while none was followed: its moves past the threshold
// are drags, its rest longer than the hold delay gives a hold every frame, and it is let go when it
// ends. Every finger that ends (not one that is canceled) raises the touch-end event.
// A followed finger that is no longer among the touches is an error in the log; the input then
// lets it go, so the next finger that begins is followed.
// Depends on BasePlayerInput, the engine's input and clock.
#pragma once

#include "common_modules/input_movement/player_input.h"
#include "platform/di/inject.h"
#include "platform/di/lifecycle.h"

namespace palvex {

class TouchPushPlayerInput : public BasePlayerInput, public pv::di::ITickable {
 public:
  using Interfaces = pv::di::Types<IPlayerInput>;

  void Tick() override;

 private:
  pv::Vec2 prevPos{0, 0};
  int mainTouchId = -1;
  float lastMoveTime = 0;
};

}  // namespace palvex
