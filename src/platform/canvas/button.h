// A button: raises `clicked` when pressed and released on it while interactable. A hidden
// (inactive) or non-interactable button ignores presses.
// Depends on Pressable.
#pragma once

#include "platform/canvas/pressable.h"
#include "platform/engine/event.h"

namespace pv::canvas {

class Button : public Pressable, public IPointerClickReceiver {
 public:
  Event<> clicked;

  void OnPointerClick(PointerEvent& event) override;
};

}  // namespace pv::canvas
