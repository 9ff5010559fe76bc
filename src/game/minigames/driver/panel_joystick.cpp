/*
 * Turns a held press into a deflection and a release into a glide home. InputDown stores the start
 * point, Update recomputes the position from it while isUsed holds, and InputUp clears that flag
 * before it starts the tween. Both ways write through SetPosition, so the knob follows the value
 * callers read.
 */
#include "game/minigames/driver/panel_joystick.h"

#include <algorithm>

#include "platform/assets/registry.h"
#include "platform/canvas/canvas_system.h"
#include "platform/canvas/rect_transform.h"
#include "platform/engine/engine.h"
#include "platform/engine/input.h"
#include "platform/engine/scene_object.h"
#include "platform/tween/property_tweens.h"

namespace palvex::driver {

float PanelJoystick::CalculatePercent(float d) const {
  float width = pv::canvas::CanvasSystem::Of(engine()).screenSize().x;
  if (width <= 0 || swipePercent <= 0) return 0;
  // On a screen 1000 pixels wide with swipePercent 0.3, a drag of 150 pixels gives 0.5, and 300
  // pixels or more gives 1.
  return std::clamp(d / width / swipePercent, -1.f, 1.f);
}

void PanelJoystick::SetPosition(pv::Vec3 value) {
  position = value;
  if (stick) pv::canvas::RectOf(*stick).SetAnchoredPosition(pv::Vec2(position.x, position.y) * knobTravel);
}

void PanelJoystick::InputDown() {
  if (!isInteractable || isUsed) return;
  tapPoint = engine().input().pointerPosition();
  isUsed = true;
  // A return glide still running would write the position too and compete with the new drag.
  if (stickBackTweenObject) stickBackTweenObject.Kill();
  stickBackTweenObject = {};
}

void PanelJoystick::Update() {
  if (!isUsed) return;
  pv::Vec2 drag = engine().input().pointerPosition() - tapPoint;
  SetPosition({CalculatePercent(drag.x), CalculatePercent(drag.y), 0});
}

void PanelJoystick::InputUp() {
  isUsed = false;
  stickBackTweenObject = pv::tween::Property(
      *this, [](PanelJoystick& j) { return j.position; }, [](PanelJoystick& j, pv::Vec3 v) { j.SetPosition(v); },
      pv::Vec3(0, 0, 0), kBackSeconds);
  stickBackTweenObject.WhenComplete([this, alive = lifetime().Watch()] {
    if (!alive.expired()) stickBackTweenObject = {};
  });
}

void PanelJoystick::ChangeInteractable(bool value) {
  InputUp();
  isInteractable = value;
  isUsed = false;
}

}  // namespace palvex::driver

PV_REGISTER_COMPONENT(palvex::driver::PanelJoystick, "PanelJoystick");
