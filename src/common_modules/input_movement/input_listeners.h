// What listens to the player's gestures: a hold (the finger rests), a drag (it moved; `offset` is
// the movement of this frame as a fraction of the screen size) and the end of a touch.
// IInputListener takes all three. Positions are screen pixels, origin bottom-left.
#pragma once

#include "platform/engine/math.h"

namespace palvex {

class IHoldListener {
 public:
  virtual ~IHoldListener() = default;
  virtual void OnInputHold(pv::Vec2 position) = 0;
};

class IDragListener {
 public:
  virtual ~IDragListener() = default;
  virtual void OnInputDrag(pv::Vec2 inputPos, pv::Vec2 offset) = 0;
};

class IInputFinishedListener {
 public:
  virtual ~IInputFinishedListener() = default;
  virtual void OnInputFinished() = 0;
};

class IInputListener : public IHoldListener, public IDragListener, public IInputFinishedListener {};

}  // namespace palvex
