/*
 * Passes a click on to listeners only while the button is interactable.
 */
#include "platform/canvas/button.h"

namespace pv::canvas {

void Button::OnPointerClick(PointerEvent&) {
  if (IsInteractable()) clicked.Raise();
}

}  // namespace pv::canvas
