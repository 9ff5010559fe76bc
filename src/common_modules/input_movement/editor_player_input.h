// EditorPlayerInput: gestures from the primary mouse button, for desktops and editing (a tickable).
// While the button is down, a move past the threshold is a drag and a rest longer than the hold
// delay gives a hold every frame; releasing it raises the touch-end event. Not bound by
// PlayerInputInstaller: a desktop host binds it in place of TouchPushPlayerInput.
// Depends on BasePlayerInput, the engine's input and clock.
#pragma once

#include "common_modules/input_movement/player_input.h"
#include "platform/di/inject.h"
#include "platform/di/lifecycle.h"

namespace palvex {

class EditorPlayerInput : public BasePlayerInput, public pv::di::ITickable {
 public:
  using Interfaces = pv::di::Types<IPlayerInput>;

  void Tick() override;

 private:
  pv::Vec2 prevPos{0, 0};
  bool touchExisted = false;
  float lastMoveTime = 0;
};

}  // namespace palvex
