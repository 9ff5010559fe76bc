/*
 * Raises an event on release and, when told to switch, flips the face and runs the cap down and up
 * as two chained tweens, with travelling_ blocking presses until the second ends.
 */
#include "game/minigames/driver/panel_button.h"

#include "platform/assets/registry.h"
#include "platform/canvas/canvas_tweens.h"
#include "platform/canvas/rect_transform.h"
#include "platform/engine/scene_object.h"
#include "platform/tween/tween.h"

namespace palvex::driver {

void PanelButton::ShowFace() {
  if (buttonTop) buttonTop->SetActive(!state);
  if (buttonDown) buttonDown->SetActive(state);
}

void PanelButton::InputUp() {
  if (interactable()) PressOnButton.Raise(state);
}

void PanelButton::SwitchState() {
  state = !state;
  ShowFace();
  // Without a cap travelling_ is not set, so the button can take the next press at once.
  if (!button) return;
  travelling_ = true;
  pv::canvas::RectTransform& cap = pv::canvas::RectOf(*button);
  pv::tween::Kill(cap);
  pv::Vec2 at = cap.anchoredPosition();
  pv::canvas::AnchoredPosition(cap, {at.x, bottomPosition}, speed).WhenComplete([this, alive = lifetime().Watch(), &cap, x = at.x] {
    if (alive.expired()) return;
    pv::canvas::AnchoredPosition(cap, {x, topPosition}, speed).WhenComplete([this, alive] {
      if (!alive.expired()) travelling_ = false;
    });
  });
}

void PanelButton::ChangeInteractable(bool status) {
  // Has to precede the assignment: once isInteractable is false, InputUp() raises nothing.
  InputUp();
  isInteractable = status;
}

}  // namespace palvex::driver

PV_REGISTER_COMPONENT(palvex::driver::PanelButton, "DriverPanelButton");
