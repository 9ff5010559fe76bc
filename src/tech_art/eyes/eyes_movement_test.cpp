/*
 * Hands the movement its handler at start, then forwards manual start and stop calls to it.
 */
#include "tech_art/eyes/eyes_movement_test.h"

#include "platform/assets/registry.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"

namespace palvex::tech_art {

void EyesMovementTest::Start() {
  if (handler && movement) movement->Init(*handler);
}

void EyesMovementTest::StartTowardTarget() {
  if (!movement || !target) return;
  // The target's position is read once, before the start, so moving the object later has no effect
  // until the next call.
  movement->SetTarget(target->transform().position());
  movement->StartMovement();
}

void EyesMovementTest::Stop() {
  if (movement) movement->StopMovement();
}

}  // namespace palvex::tech_art

PV_REGISTER_COMPONENT(palvex::tech_art::EyesMovementTest, "EyesMovementTest");
