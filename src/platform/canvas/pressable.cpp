/*
 * Turns pointer presses into a held state, shown as an optional change of scale when the state
 * flips and as a tint rewritten in LateUpdate from the current flags.
 */
#include "platform/canvas/pressable.h"

#include "platform/canvas/canvas_group.h"
#include "platform/engine/scene_object.h"

namespace pv::canvas {

bool Pressable::IsInteractable() const {
  return interactable && isActiveAndEnabled() && GroupsAllowInteraction(sceneObject());
}

void Pressable::Awake() {
  if (!targetGraphic) {
    if (auto* own = sceneObject().GetComponent<Graphic>()) targetGraphic = HandleOf(*own);
  }
}

void Pressable::OnPointerDown(PointerEvent&) {
  if (IsInteractable()) SetPressed(true);
}

// Releases without asking IsInteractable, so a control made non-interactable while held still lets
// go.
void Pressable::OnPointerUp(PointerEvent&) { SetPressed(false); }

void Pressable::OnDisable() {
  SetPressed(false);
  if (Graphic* g = targetGraphic.get()) g->tint = normalTint;
}

void Pressable::SetPressed(bool pressed) {
  // A repeated press must not store the squashed scale: with pressedScale 0.95, a second one would
  // save 0.95 as the released scale.
  if (pressed == pressed_) return;
  pressed_ = pressed;
  if (pressedScale == 1) return;
  if (pressed) {
    releasedScale_ = transform().localScale();
    transform().SetLocalScale(releasedScale_ * pressedScale);
  } else {
    transform().SetLocalScale(releasedScale_);
  }
}

void Pressable::LateUpdate() {
  // The tint follows the state every frame, so changes of `interactable` or of a canvas group show.
  if (Graphic* g = targetGraphic.get()) g->tint = !IsInteractable() ? disabledTint : pressed_ ? pressedTint : normalTint;
}

}  // namespace pv::canvas
