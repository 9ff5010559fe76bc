// PanelButton: the push button of a forklift control panel (the loading game's collect button; the
// lifting game's button). Its object carries a collider: a press of the primary pointer whose ray
// first meets that collider (or one below it) presses it, and the release of that press lets it go
// (panel_press.h says why it reads the pointer itself); a press that began while the button was
// disabled never counts, not even its release after it was enabled again. Pressed while enabled it raises
// OnMouseMoveDown and moves its cap down; released while enabled, OnMouseMoveUp and the cap moves
// back up. SetControlsEnabledSignal(false) freezes it where it is; true enables it again.
// The cap travels between the local heights bottomPosition (t = 0, pressed) and topPosition
// (t = 1, up) at `speed` strokes a second; a new move stops the one running.
// Depends on the engine core, platform/tasks (routines), platform/di (signal bus) and the shared
// control signals.
#pragma once

#include "game/minigames/loading_forklift/forklift_control_signals.h"
#include "platform/assets/fields.h"
#include "platform/di/inject.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"
#include "platform/tasks/routine.h"

namespace pv {
class Engine;
}

namespace palvex {

class PanelButton : public pv::Component, public pv::di::Injected<PanelButton> {
 public:
  pv::Event<> OnMouseMoveDown;  // pressed
  pv::Event<> OnMouseMoveUp;    // released

  void Init(pv::di::SignalBus& signalBus) { signalBus_ = signalBus.handle(); }
  using InjectMethod = pv::di::Method<&PanelButton::Init>;

  // The press and the release of the pointer on the button's collider.
  void OnMouseDown();
  void OnMouseUp();

  // The button whose collider is first under the screen point, or nullptr (also when a canvas
  // button is above it).
  static PanelButton* At(pv::Engine& engine, pv::Vec2 point);

  bool IsEnabled() const { return isEnabled; }
  // The cap's travel: 0 pressed, 1 up.
  float CurrentT() const { return currentT; }

  bool isEnabled = true;
  pv::Handle<pv::SceneObject> button;  // the moving cap
  float topPosition = 0.05f;
  float bottomPosition = 0;
  float speed = 10;
  float currentT = 0;

  void VisitFields(pv::assets::FieldReader& f) {
    f("isEnabled", isEnabled)("button", button)("topPosition", topPosition)("bottomPosition", bottomPosition);
    f("speed", speed)("currentT", currentT);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void HandleStartControls(const SetControlsEnabledSignal& signal) { isEnabled = signal.IsEnabled; }
  // Stops the running move and starts one to the bottom or the top.
  void StartTravel(bool isTargetBottom);
  pv::Routine ButtonTranslateTo(bool isTargetBottom);
  void LerpButton(float t);

  pv::Handle<pv::di::SignalBus> signalBus_;  // the mini-game scope's, which ends before its objects are disabled
  pv::di::SignalSubscription setEnabled_;
  pv::RoutineId travel_ = 0;
  bool pressed_ = false;  // a press of the pointer began on the enabled button and is not released yet
};

}  // namespace palvex
