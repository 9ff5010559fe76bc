/*
 * Makes the gaze wander through two cooperating parts. The Movement routine moves targetFocusPos_,
 * gliding to random directions and drifting on noise in between, and sets currMovementSpeed_ for
 * each phase. UpdateHandler, called from the base's Update, lets currFocusPos_ chase that target
 * and passes it on. Once the routine is stopped the focus stays put while the weight blends out.
 */
#include "tech_art/eyes/eyes_random_movement.h"

#include <cmath>

#include "platform/assets/registry.h"
#include "platform/engine/engine.h"
#include "platform/engine/transform.h"
#include "platform/tasks/waits.h"
#include "tech_art/eyes/perlin_noise.h"

namespace palvex::tech_art {

void EyesRandomMovement::OnStart() {
  // Ends a routine still running from an earlier start; two of them would both write
  // targetFocusPos_.
  OnStop();
  movement_ = pv::StartRoutine(*this, Movement());
}

void EyesRandomMovement::OnStop() {
  pv::StopRoutine(movement_);
  movement_ = 0;
}

void EyesRandomMovement::UpdateHandler() {
  if (!running() || !handler) return;
  // The share of the gap closed this frame: at speed 10 and 0.02 s it is 0.2. The clamp keeps
  // frames longer than 0.1 s from overshooting at that speed.
  float step = pv::math::Clamp01(currMovementSpeed_ * float(engine().time().deltaTime));
  currFocusPos_ = pv::math::Lerp(currFocusPos_, targetFocusPos_, step);
  handler->SetFocusTarget(currFocusPos_);
}

pv::Vec3 EyesRandomMovement::TargetAt(pv::Vec2 angles) const {
  // Angles become slopes on a plane one unit ahead: (45, 0) gives (1, 0, 1) before normalising.
  // The two angles are independent, so (20, 20) lies about 27 degrees off the axis, and a
  // post-processor with a 20 degree cone then pulls the eyes back to its rim.
  pv::Vec2 slopes(std::tan(angles.x * pv::math::kDeg2Rad), std::tan(angles.y * pv::math::kDeg2Rad));
  pv::Vec3 local = glm::normalize(pv::Vec3(slopes, 1));
  return handler->EyesPos() + originalDistance_ * handler->Transform().TransformDirection(local);
}

pv::Routine EyesRandomMovement::Movement() {
  if (!handler) co_return;
  const float changeDuration = Settings().MovementDuration();
  currFocusPos_ = handler->FocusPos();
  // Kept for the whole run because the handler measures its distance anew on every focus change,
  // and a focus cutting straight between two directions comes closer to the eyes on the way.
  originalDistance_ = handler->FocusDistance();
  bool change = true;  // the first glance always moves
  pv::Vec2 angles(0);
  while (true) {
    if (change) {
      float c = handler->Constraint();
      angles = {Uniform(-c, c), Uniform(-c, c)};
      pv::Vec3 from = handler->FocusPos(), target = TargetAt(angles);
      currMovementSpeed_ = kGlideSpeed;
      for (double elapsed = 0;; elapsed += engine().time().deltaTime) {
        float p = Progress(elapsed, changeDuration);
        targetFocusPos_ = pv::math::Lerp(from, target, Settings().EvaluateMovement(p));
        if (p >= 1) break;
        co_await pv::NextFrame();
        // The handler can vanish during a wait, so it is checked again before TargetAt uses it.
        if (!handler) co_return;
      }
    }
    currMovementSpeed_ = idleMovementSpeed;
    for (double elapsed = 0;; elapsed += engine().time().deltaTime) {
      float p = Progress(elapsed, idleDuration);
      float s = float(engine().time().unscaledTime);
      float nx = PerlinNoise((p + s) * idleMovementSpeed, (s - p) * idleMovementSpeed);
      float ny = PerlinNoise((s - p) * idleMovementSpeed, (p + s) * idleMovementSpeed);
      // Maps noise from 0..1 to -1..1: a sample of 0.75 gives 0.5, which is 5 degrees off the base
      // angle at an innerConeAngle of 10.
      targetFocusPos_ = TargetAt({angles.x + (2 * nx - 1) * innerConeAngle, angles.y + (2 * ny - 1) * innerConeAngle});
      if (p >= 1) break;
      co_await pv::NextFrame();
      if (!handler) co_return;
    }
    if (idleDuration <= 0) co_await pv::NextFrame();  // a cycle always takes a frame
    if (!handler) co_return;
    // When this is false the angles are kept, and the next idle drifts around the same direction.
    change = Uniform(0, 1) < chanceForChange;
  }
}

}  // namespace palvex::tech_art

PV_REGISTER_COMPONENT(palvex::tech_art::EyesRandomMovement, "EyesRandomMovement");
