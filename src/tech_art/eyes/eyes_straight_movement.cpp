/*
 * Glides the focus to the target with a single routine that writes currFocusPos_, which the base's
 * Update carries to the handler. The target is read anew at each step, so SetTarget during a glide
 * redirects it without restarting its clock.
 */
#include "tech_art/eyes/eyes_straight_movement.h"

#include "platform/assets/registry.h"
#include "platform/engine/engine.h"
#include "platform/tasks/waits.h"

namespace palvex::tech_art {

void EyesStraightMovement::OnStart() {
  OnStop();
  // StartMovement has already returned if there is no handler, so it can be used here unchecked.
  glide_ = pv::StartRoutine(*this, Glide(handler->FocusPos()));
}

void EyesStraightMovement::OnStop() {
  pv::StopRoutine(glide_);
  glide_ = 0;
}

pv::Routine EyesStraightMovement::Glide(pv::Vec3 from) {
  double elapsed = 0;
  while (true) {
    float p = Progress(elapsed, Settings().MovementDuration());
    currFocusPos_ = pv::math::Lerp(from, targetFocusPos_, Settings().EvaluateMovement(p));
    // Leaving only after the write puts the focus at the curve's end value, at once for a zero
    // duration.
    if (p >= 1) break;
    co_await pv::NextFrame();
    elapsed += engine().time().deltaTime;
  }
  glide_ = 0;
}

}  // namespace palvex::tech_art

PV_REGISTER_COMPONENT(palvex::tech_art::EyesStraightMovement, "EyesStraightMovement");
