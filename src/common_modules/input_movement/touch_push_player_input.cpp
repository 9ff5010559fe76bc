/*
 * Turns the touch list of each frame into end, drag and hold events. End events are raised first
 * and for any finger, then one finger is chosen if none is followed, and its phase decides the
 * rest. The followed id, last position and last move time carry over between ticks, with -1
 * meaning that no finger is followed.
 */
#include "common_modules/input_movement/touch_push_player_input.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/engine/format.h"
#include "platform/engine/input.h"
#include "platform/engine/log.h"

namespace palvex {

void TouchPushPlayerInput::Tick() {
  const pv::Input& input = pv::Engine::Current().input();
  const std::vector<pv::Touch>& touches = input.touches();
  if (touches.empty()) return;

  for (const pv::Touch& touch : touches) {
    if (touch.phase == pv::TouchPhase::Ended) PushTouchEndEvent();
  }
  if (mainTouchId == -1) {
    auto began = std::find_if(touches.begin(), touches.end(),
                              [](const pv::Touch& touch) { return touch.phase == pv::TouchPhase::Began; });
    if (began == touches.end()) return;
    mainTouchId = began->id;
  }

  const pv::Touch* touch = input.FindTouch(mainTouchId);
  if (!touch) {
    pv::log::Error(pv::Format("Cannot find touch by fingerId: {0}", mainTouchId));
    mainTouchId = -1;
    return;
  }
  float now = Now();
  switch (touch->phase) {
    case pv::TouchPhase::Began:
      prevPos = touch->position;
      lastMoveTime = now;
      break;
    case pv::TouchPhase::Moved: {
      pv::Vec2 offset = ScreenFraction(touch->position - prevPos);
      // Squared lengths are compared to spare a root: with a threshold of 0.002, an offset of
      // (0.001, 0.001) gives 0.000002 against 0.000004 and is no drag.
      if (glm::dot(offset, offset) > settings->moveThreshold * settings->moveThreshold) {
        PushDragEvent(touch->position, offset);
      }
      // The position advances even below the threshold, so small moves do not add up to a drag,
      // yet they still restart the hold delay.
      prevPos = touch->position;
      lastMoveTime = now;
      break;
    }
    case pv::TouchPhase::Stationary:
      if (now - lastMoveTime > settings->holdDelay) PushHoldEvent(touch->position);
      break;
    case pv::TouchPhase::Ended:
    case pv::TouchPhase::Canceled:
      mainTouchId = -1;
      break;
  }
}

}  // namespace palvex
