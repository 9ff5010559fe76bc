/*
 * Turns the object a little each frame, in proportion to the elapsed time, so the speed does not
 * depend on the frame rate.
 */
#include "tech_art/examples/turntable.h"

#include "platform/assets/registry.h"
#include "platform/engine/engine.h"
#include "platform/engine/transform.h"

namespace palvex::tech_art {

void Turntable::Update() {
  // At 30 degrees per second, a frame of 0.02 seconds turns it by 0.6 degrees.
  pv::Vec3 turn = degreesPerSecond * float(engine().time().deltaTime);
  transform().SetLocalRotation(transform().localRotation() * pv::math::Euler(turn));
}

}  // namespace palvex::tech_art

PV_REGISTER_COMPONENT(palvex::tech_art::Turntable, "Turntable");
