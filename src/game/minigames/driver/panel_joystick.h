// PanelJoystick: the driving stick on the control panel, a canvas element. A press on it stores
// where the finger went down; while held, every frame the drag from there becomes Position(), two
// values in [-1, 1]: the drag in pixels over the screen width over `swipePercent` (both axes by the
// width). The knob follows: its anchored position is the deflection times `knobTravel`. A release
// glides the position back to zero in 0.2 s. A disabled joystick ignores presses.
// Editor-set fields: "stick" (the knob, a rect transform), "knobTravel" (canvas units at full
// deflection). Depends on the engine core (input, pointer events), platform/canvas, platform/tween.
#pragma once

#include "game/minigames/driver/ray_controlled.h"
#include "platform/assets/fields.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/pointer_events.h"
#include "platform/tween/tween.h"

namespace palvex::driver {

class PanelJoystick : public pv::Component, public IRayControlled, public pv::IPointerDownReceiver, public pv::IPointerUpReceiver {
 public:
  static constexpr float maxAngle = 45;
  static constexpr float kBackSeconds = 0.2f;

  pv::Vec3 Position() const { return position; }
  bool IsUsed() const { return isUsed; }
  bool interactable() const { return isInteractable; }
  float SwipePercent() const { return swipePercent; }
  void SetSwipePercent(float value) { swipePercent = value; }
  // Releases, then enables or disables.
  void ChangeInteractable(bool value);

  void InputDown() override;
  void InputUp() override;
  void OnPointerDown(pv::PointerEvent&) override { InputDown(); }
  void OnPointerUp(pv::PointerEvent&) override { InputUp(); }

  // The drag `d` (pixels) as a deflection.
  float CalculatePercent(float d) const;

  void VisitFields(pv::assets::FieldReader& f) { f("stick", stick)("knobTravel", knobTravel); }

 protected:
  void Update() override;

 private:
  void SetPosition(pv::Vec3 value);

  pv::Handle<pv::SceneObject> stick;
  float knobTravel = 100;
  bool isUsed = false;
  bool isInteractable = true;
  pv::Vec2 tapPoint{0, 0};
  pv::Vec3 position{0, 0, 0};
  pv::tween::Tween stickBackTweenObject;
  float swipePercent = 0.3f;
};

}  // namespace palvex::driver
