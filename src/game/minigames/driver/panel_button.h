// PanelButton: the fork button on the control panel, a canvas element (the driver game's own, not
// the forklift games'). A release that ends a press on it raises PressOnButton with the face it
// shows (false: `buttonTop`, true: `buttonDown`); it changes nothing by itself. SwitchState(),
// called when the press is taken, flips the face and presses the cap: down to `bottomPosition` in
// `speed` seconds and back to `topPosition` in as long, ignoring presses until it is back.
// Editor-set fields: "button" (the cap, a rect transform, moved along y), "buttonTop",
// "buttonDown", "topPosition", "bottomPosition", "speed". Depends on the engine core (pointer
// events), platform/canvas and platform/tween.
#pragma once

#include "game/minigames/driver/ray_controlled.h"
#include "platform/assets/fields.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/handle.h"
#include "platform/engine/pointer_events.h"

namespace palvex::driver {

class PanelButton : public pv::Component, public IRayControlled, public pv::IPointerDownReceiver, public pv::IPointerUpReceiver {
 public:
  pv::Event<bool> PressOnButton;

  void SwitchState();
  // Releases (an interactable button raises PressOnButton once more), then enables or disables;
  // a disabled button stays so until enabled again, whatever its cap is doing.
  void ChangeInteractable(bool status);
  bool State() const { return state; }
  // Enabled, and its cap back up from the last press.
  bool interactable() const { return isInteractable && !travelling_; }

  void InputDown() override {}
  void InputUp() override;
  void OnPointerDown(pv::PointerEvent&) override { InputDown(); }
  void OnPointerUp(pv::PointerEvent&) override { InputUp(); }

  void VisitFields(pv::assets::FieldReader& f) {
    f("button", button)("buttonTop", buttonTop)("buttonDown", buttonDown)("topPosition", topPosition);
    f("bottomPosition", bottomPosition)("speed", speed);
  }

 protected:
  void Awake() override { ShowFace(); }

 private:
  void ShowFace();

  pv::Handle<pv::SceneObject> button;
  pv::Handle<pv::SceneObject> buttonTop;
  pv::Handle<pv::SceneObject> buttonDown;
  float topPosition = 0;
  float bottomPosition = -12;
  float speed = 0.1f;
  bool isInteractable = true;
  bool travelling_ = false;  // the cap's press animation is running
  bool state = false;
};

}  // namespace palvex::driver
