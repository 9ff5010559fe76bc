/*
 * Turns a held pointer drag into a lever tilt and a stream of axis values. Update decides at the
 * press whether the drag belongs to the lever; HandleInput then moves the axis states, lets
 * CheckMaxState choose one axis and writes the angles back. When the drag ends, ResetStateSmoothly
 * tweens the lever home, and isInputLocked keeps Update from reading drags until the tween's
 * callback has centred the states.
 */
#include "game/minigames/loading_forklift/steering_wheel.h"

#include <algorithm>
#include <cmath>

#include "game/minigames/loading_forklift/panel_button.h"
#include "game/minigames/loading_forklift/panel_press.h"
#include "platform/assets/registry.h"
#include "platform/canvas/canvas_system.h"
#include "platform/engine/engine.h"
#include "platform/engine/input.h"
#include "platform/engine/scene_object.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tween.h"

namespace palvex {

PV_REGISTER_COMPONENT(SteeringWheel, "SteeringWheel");

void SteeringWheel::Init(pv::di::SignalBus& signalBus, const SteeringWheelSettings& settings) {
  signalBus_ = signalBus.handle();
  settings_ = &settings;
}

void SteeringWheel::OnEnable() {
  if (signalBus_) {
    setEnabled_ = signalBus_->Subscribe<SetControlsEnabledSignal>([this](const SetControlsEnabledSignal& s) { HandleSetEnabled(s); });
  }
}

void SteeringWheel::OnDisable() {
  if (signalBus_) signalBus_->Unsubscribe(setEnabled_);
}

void SteeringWheel::Update() {
  const pv::Input& input = engine().input();
  if (input.pointerDown()) {
    pv::Vec2 at = input.pointerPosition();
    // Decided before the early return below, so a press made while the lever is frozen or
    // returning is classed too; if it is still held once the lever is free, the drag starts then.
    pressIsLevers_ = !PressOnCanvasButton(engine(), at) && !PanelButton::At(engine(), at);
  }
  // A freeze in mid-drag leaves isInInput set. If the finger lifts meanwhile, OnInputEnd and the
  // return to neutral come on the first Update after the lever is freed.
  if (!isEnabled || isInputLocked || !settings_) return;
  if (input.pointerHeld() && pressIsLevers_) {
    if (!isInInput) {
      isInInput = true;
      OnInputStart.Raise();
    }
    HandleInput();
  } else if (isInInput) {
    // Raised before the reset, so listeners can still read the drag's last states.
    OnInputEnd.Raise();
    ResetStateSmoothly();
  }
  ShowAxisGuides();
}

void SteeringWheel::ShowAxisGuides() {
  // The lock outlives a drag until the next one starts; only a drag under way holds an axis.
  bool held = isInInput && isAxisLocked;
  if (xAxisGuide) xAxisGuide->SetActive(!held || xAngleEnabled);
  if (yAxisGuide) yAxisGuide->SetActive(!held || yAngleEnabled);
}

void SteeringWheel::HandleInput() {
  // Measured in screen widths, so a thumb's drag does the same on every screen.
  float width = pv::canvas::CanvasSystem::Of(engine()).screenSize().x;
  if (width <= 0) return;
  // With an input speed of 3.5, an axis speed of 1 and a screen 1000 wide, a sideways move of 100
  // to the right gives 0.35 and takes the x state from 0.5 to 0.15.
  pv::Vec2 d = engine().input().pointerDelta() / width * settings_->MobileInputSpeed();
  pv::Transform* lever = Lever();
  pv::Vec3 angles = lever ? lever->localEulerAngles() : pv::Vec3(0);
  if (yAngleEnabled) HandleVerticalInput(angles, d);
  if (xAngleEnabled) HandleHorizontalInput(angles, d);
  // Runs before the angles are written, so the axis that loses is already centred in the frame
  // that picks the other.
  CheckMaxState(xParams.state, yParams.state, angles);
  if (lever) lever->SetLocalEulerAngles(angles);
}

void SteeringWheel::HandleVerticalInput(pv::Vec3& angles, pv::Vec2 d) {
  yParams.state = std::clamp(yParams.state + d.y * yParams.speed, 0.0f, 1.0f);
  angles.x = std::lerp(yParams.clampArgs.min, yParams.clampArgs.max, yParams.state);
  // CheckMaxState sets the lock later in the frame, so the first value goes out one frame after
  // the axis is chosen.
  if (isAxisLocked) OnVerticalInput.Raise(yParams.state);
}

void SteeringWheel::HandleHorizontalInput(pv::Vec3& angles, pv::Vec2 d) {
  xParams.state = std::clamp(xParams.state - d.x * xParams.speed, 0.0f, 1.0f);
  angles.z = std::lerp(xParams.clampArgs.min, xParams.clampArgs.max, xParams.state);
  if (isAxisLocked) OnHorizontalInput.Raise(xParams.state);
}

void SteeringWheel::CheckMaxState(float x, float y, pv::Vec3& angles) {
  float dx = std::abs(2 * x - 1);
  float dy = std::abs(2 * y - 1);
  // States 0.6 and 0.52 give deflections 0.2 and 0.04: the first is past 0.1, so x is kept and y
  // centred. A disabled axis stays at 0.5, deflection 0, so while locked only the held axis counts
  // here.
  if (std::max(dx, dy) > kDeadZone) {
    if (isAxisLocked) return;
    isAxisLocked = true;
    // Equal deflections keep the sideways axis; states below and above 0.5 round differently, so
    // "equal" allows for that rounding.
    if (dx >= dy - 1e-5f) {
      ResetYState(angles);
    } else {
      ResetXState(angles);
    }
  } else if (isAxisLocked) {
    isAxisLocked = false;
    xAngleEnabled = true;
    yAngleEnabled = true;
  }
}

void SteeringWheel::ResetStateSmoothly() {
  isInInput = false;
  isInputLocked = true;
  auto done = [this] {
    isInputLocked = false;
    xParams.state = 0.5f;
    yParams.state = 0.5f;
  };
  pv::Transform* lever = Lever();
  // Without a lever no tween would ever call done, and isInputLocked would stay set.
  if (!lever) return done();
  // Zero rotation matches state 0.5 when an axis' limits are symmetric, such as -20 and 20.
  pv::tween::LocalRotation(*lever, pv::Vec3(0), settings_->ResetSpeed()).WhenComplete(done);
}

void SteeringWheel::ResetXState(pv::Vec3& angles) {
  xAngleEnabled = false;
  xParams.state = 0.5f;
  angles.z = std::lerp(xParams.clampArgs.min, xParams.clampArgs.max, 0.5f);
}

void SteeringWheel::ResetYState(pv::Vec3& angles) {
  yAngleEnabled = false;
  yParams.state = 0.5f;
  angles.x = std::lerp(yParams.clampArgs.min, yParams.clampArgs.max, 0.5f);
}

}  // namespace palvex
