/*
 * Runs the start and stop cycle shared by eye movements: one routine blends the handler's weight
 * while a subclass moves currFocusPos_, which Update hands to the handler each frame. StopMovement
 * ends the subclass's part at once, but moving_ stays true until the blend to 0 finishes. Init has
 * to come first, since StartMovement does nothing without a handler.
 */
#include "tech_art/eyes/eyes_movement.h"

#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/tasks/waits.h"

namespace palvex::tech_art {

const EyesMovementSettings& BaseEyesMovement::Settings() const {
  static const EyesMovementSettings defaults;
  return settings ? *settings : defaults;
}

float BaseEyesMovement::Progress(double elapsed, float duration) {
  return duration > 0 ? pv::math::Clamp01(float(elapsed / duration)) : 1.f;
}

void BaseEyesMovement::Init(EyesHandler& eyes) {
  handler = pv::HandleOf(eyes);
  moving_ = false;
  weight_ = 0;
}

void BaseEyesMovement::SetTarget(const pv::Vec3& target) {
  targetFocusPos_ = target;
  if (handler) currFocusPos_ = handler->FocusPos();
}

void BaseEyesMovement::StartMovement() {
  if (!handler) return;
  moving_ = true;
  BlendWeight(1, nullptr);
  OnStart();
}

void BaseEyesMovement::StopMovement() {
  OnStop();
  BlendWeight(0, [this] { moving_ = false; });
}

void BaseEyesMovement::UpdateHandler() {
  if (handler) handler->SetFocusTarget(currFocusPos_);
}

void BaseEyesMovement::Update() {
  if (moving_) UpdateHandler();
}

void BaseEyesMovement::BlendWeight(float to, std::function<void()> then) {
  // Only one blend may write the weight. Stopping the old one also drops its callback, so a
  // restart during a stop is not followed by a late moving_ = false.
  pv::StopRoutine(weightRoutine_);
  weightRoutine_ = 0;
  // No routine is started here, yet the callback still runs, so that a stop ends with moving_
  // false.
  if (!handler || !sceneObject().activeInHierarchy()) {
    if (then) then();
    return;
  }
  weightRoutine_ = pv::StartRoutine(*this, WeightBlend(handler->Weight(), to, std::move(then)));
}

pv::Routine BaseEyesMovement::WeightBlend(float from, float to, std::function<void()> then) {
  double elapsed = 0;
  while (true) {
    float p = Progress(elapsed, Settings().StartDuration());
    // weight_ is the eased progress of the blend in either direction, not the handler's weight:
    // blending from 1 to 0 with weight_ at 0.25 gives the handler 0.75.
    weight_ = Settings().EvaluateStart(p);
    if (handler) handler->SetWeight(pv::math::Lerp(from, to, weight_));
    // Tested after the weight is written, so the end value is applied and a zero duration finishes
    // without waiting a frame.
    if (p >= 1) break;
    co_await pv::NextFrame();
    elapsed += engine().time().deltaTime;
  }
  weightRoutine_ = 0;
  if (then) then();
}

}  // namespace palvex::tech_art
