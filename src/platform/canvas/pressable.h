// The shared part of the canvas controls that take presses (buttons, toggles): whether they are
// interactable, and how they look while pressed or disabled: a tint of their target graphic and an
// optional small squash of their scale while held.
// A control is interactable when its own flag is set, it is active and enabled, and no canvas group
// above it says otherwise.
// Depends on graphics, canvas groups and the pointer events.
#pragma once

#include "platform/canvas/graphic.h"
#include "platform/engine/component.h"
#include "platform/engine/pointer_events.h"

namespace pv::canvas {

class Pressable : public Component, public IPointerDownReceiver, public IPointerUpReceiver {
 public:
  bool interactable = true;
  Handle<Graphic> targetGraphic;  // tinted by the state; empty: the graphic on its own object
  Color normalTint = Color::White();
  Color pressedTint{0.78f, 0.78f, 0.78f, 1};
  Color disabledTint{0.78f, 0.78f, 0.78f, 0.5f};
  float pressedScale = 1;  // scale while held, e.g. 0.95

  bool IsInteractable() const;
  bool isPressed() const { return pressed_; }

  void OnPointerDown(PointerEvent& event) override;
  void OnPointerUp(PointerEvent& event) override;

  template <typename F>
  void VisitFields(F& f) {
    f("interactable", interactable)("targetGraphic", targetGraphic)("normalTint", normalTint)("pressedTint", pressedTint);
    f("disabledTint", disabledTint)("pressedScale", pressedScale);
  }

 protected:
  void Awake() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  void SetPressed(bool pressed);
  bool pressed_ = false;
  Vec3 releasedScale_{1, 1, 1};
};

}  // namespace pv::canvas
