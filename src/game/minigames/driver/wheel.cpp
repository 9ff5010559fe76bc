#include "game/minigames/driver/wheel.h"

#include <cmath>

#include "platform/assets/registry.h"
#include "platform/engine/transform.h"

namespace palvex::driver {

void Wheel::Awake() {
  restPosition_ = transform().localPosition();
  yaw_ = transform().localEulerAngles().y;
  if (yaw_ > 180) yaw_ -= 360;
  if (!joint) return;
  motor_ = joint->motor();
  joint->SetUseMotor(true);
}

void Wheel::Rotate(float angle) {
  if (std::abs(angle - yaw_) < 1e-3f) return;
  // The wheel's pose under the loader is a yaw after its spin about its axle (local x). Euler
  // angles read back from a spun wheel may carry the yaw in another form, so the spin is taken out
  // of the rotation itself (its twist about x) and the new yaw is put before it.
  pv::Quat local = transform().localRotation();
  pv::Quat twist = glm::normalize(pv::Quat(local.w, local.x, 0, 0));
  transform().SetLocalRotation(pv::math::Euler(0, angle, 0) * twist);
  yaw_ = angle;
  // The hinge holds the pose it was built in: build it again in the new one, with the wheel back
  // where it belongs. A joint gives a little under load; built where the wheel has sagged to, the
  // sag would add up over every turn of the wheel until the loader sat on its belly.
  transform().SetLocalPosition(restPosition_);
  if (joint) joint->SetAxis(joint->axis());
}

void Wheel::Speed(float speed) {
  motor_.targetVelocity = speed;
  if (joint) joint->SetMotor(motor_);
}

}  // namespace palvex::driver

PV_REGISTER_COMPONENT(palvex::driver::Wheel, "Wheel");
