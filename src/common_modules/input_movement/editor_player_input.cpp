/*
 * Compares the pointer with its place one tick earlier and turns the difference into drag, hold or
 * touch-end events.
 */
#include "common_modules/input_movement/editor_player_input.h"

#include <glm/geometric.hpp>

#include "platform/engine/engine.h"
#include "platform/engine/input.h"

namespace palvex {

void EditorPlayerInput::Tick() {
  const pv::Input& input = pv::Engine::Current().input();
  if (!input.pointerHeld()) {
    if (touchExisted) {
      PushTouchEndEvent();
      touchExisted = false;
    }
    return;
  }
  pv::Vec2 position = input.pointerPosition();
  float now = Now();
  // A new press starts from its own position, so its first offset is zero and the distance from
  // the last release is not taken for a drag.
  if (!touchExisted) {
    prevPos = position;
    touchExisted = true;
    lastMoveTime = now;
  }
  pv::Vec2 offset = ScreenFraction(position - prevPos);
  if (glm::length(offset) > settings->moveThreshold) {
    PushDragEvent(position, offset);
    lastMoveTime = now;
  } else if (now - lastMoveTime > settings->holdDelay) {
    PushHoldEvent(position);
  }
  prevPos = position;
}

}  // namespace palvex
