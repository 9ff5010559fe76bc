// SteeringWheel: the lever of the loading game's panel. A drag of the primary pointer (the mouse
// or the first touch) anywhere on the screen tilts it: sideways drags the x state (right lowers
// it), up and down the y state, each state 0..1 with 0.5 neutral, at settings.mobileInputSpeed ×
// the axis' speed per screen width of finger movement (the same thumb drag on every screen). A drag must first leave the dead zone (±0.1 of full deflection) in
// one axis; that axis is then locked (the other is centred and disabled) and its state is raised
// every frame until the finger lifts or comes back into the dead zone. On release the lever
// returns to neutral over settings.resetSpeed seconds, ignoring input meanwhile.
// The optional guides `xAxisGuide` and `yAxisGuide` show the lever's axes: both while it is free,
// only the held one while a drag has locked an axis.
// A press that lands on a panel button or a canvas button is not a drag of the lever.
// SetControlsEnabledSignal freezes (false) and frees (true) it.
// Depends on the engine core (input), platform/tween, platform/di and PanelButton.
#pragma once

#include "game/minigames/loading_forklift/forklift_control_signals.h"
#include "game/minigames/loading_forklift/steering_wheel_settings.h"
#include "platform/assets/fields.h"
#include "platform/di/inject.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"

namespace palvex {

class SteeringWheel : public pv::Component, public pv::di::Injected<SteeringWheel> {
 public:
  struct ClampArgs {
    float min = 0;  // tilt in degrees at state 0
    float max = 0;  // tilt in degrees at state 1
    void VisitFields(pv::assets::FieldReader& f) { f("min", min)("max", max); }
  };
  struct RotationParams {
    ClampArgs clampArgs;
    float speed = 1;    // the axis' sensitivity
    float state = 0.5f;  // 0..1, 0.5 neutral
    void VisitFields(pv::assets::FieldReader& f) { f("clampArgs", clampArgs)("speed", speed)("state", state); }
  };
  // Beyond this deflection (|2 × state − 1|) a drag chooses its axis.
  static constexpr float kDeadZone = 0.1f;

  pv::Event<float> OnHorizontalInput;  // the x state while the sideways axis is locked
  pv::Event<float> OnVerticalInput;    // the y state while the vertical axis is locked
  pv::Event<> OnInputStart;
  pv::Event<> OnInputEnd;

  void Init(pv::di::SignalBus& signalBus, const SteeringWheelSettings& settings);
  using InjectMethod = pv::di::Method<&SteeringWheel::Init>;

  bool IsEnabled() const { return isEnabled; }
  bool IsAxisLocked() const { return isAxisLocked; }
  bool IsInputLocked() const { return isInputLocked; }

  bool isEnabled = true;
  bool xAngleEnabled = true;
  bool yAngleEnabled = true;
  pv::Handle<pv::SceneObject> leverTransform;
  RotationParams yParams;
  RotationParams xParams;
  pv::Handle<pv::SceneObject> xAxisGuide;
  pv::Handle<pv::SceneObject> yAxisGuide;

  void VisitFields(pv::assets::FieldReader& f) {
    f("isEnabled", isEnabled)("xAngleEnabled", xAngleEnabled)("yAngleEnabled", yAngleEnabled);
    f("leverTransform", leverTransform)("yParams", yParams)("xParams", xParams);
    f("xAxisGuide", xAxisGuide)("yAxisGuide", yAxisGuide);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void HandleSetEnabled(const SetControlsEnabledSignal& signal) { isEnabled = signal.IsEnabled; }
  void HandleInput();
  void HandleVerticalInput(pv::Vec3& angles, pv::Vec2 d);
  void HandleHorizontalInput(pv::Vec3& angles, pv::Vec2 d);
  void CheckMaxState(float x, float y, pv::Vec3& angles);
  void ResetStateSmoothly();
  void ResetXState(pv::Vec3& angles);
  void ResetYState(pv::Vec3& angles);
  void ShowAxisGuides();
  pv::Transform* Lever() const { return leverTransform ? &leverTransform->transform() : nullptr; }

  bool isInInput = false;
  bool isAxisLocked = false;
  bool isInputLocked = false;
  bool pressIsLevers_ = false;  // the press under way began off the panel's and the canvas' buttons
  const SteeringWheelSettings* settings_ = nullptr;  // bound in the mini-game scope, read only in play
  pv::Handle<pv::di::SignalBus> signalBus_;  // the mini-game scope's; it ends before its objects at shutdown
  pv::di::SignalSubscription setEnabled_;
};

}  // namespace palvex
