/*
 * Turns the object by a yaw scaled to frame time on each update.
 */
#include "spin.h"

#include "platform/assets/registry.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"

PV_REGISTER_COMPONENT(outside::Spin, "Spin");

namespace outside {

void Spin::Update() {
  float step = degreesPerSecond * float(engine().time().deltaTime);
  // Multiplied on the left, the step turns about the parent's Y axis.
  transform().SetLocalRotation(pv::math::Euler({0, step, 0}) * transform().localRotation());
  ++updates;
}

}  // namespace outside
