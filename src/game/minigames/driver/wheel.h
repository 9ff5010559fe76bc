// Wheel: a driven and steered wheel of the loader, a body of its own held to the loader by its
// hinge joint. When it wakes it copies the joint's motor and switches the motor on. Rotate() turns
// the wheel about the loader's vertical axis (its local yaw; its spin is kept), back at the place
// under the loader it woke at, and Speed() gives the motor a new target speed, force and free spin
// as copied.
// Editor-set field: "joint". Depends on the engine core and platform/physics.
#pragma once

#include "platform/assets/fields.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/physics/hinge_joint.h"

namespace palvex::driver {

class Wheel : public pv::Component {
 public:
  pv::Handle<pv::physics::HingeJoint> joint;

  // Local yaw in degrees.
  void Rotate(float angle);
  // Target velocity of the motor, degrees per second.
  void Speed(float speed);

  const pv::physics::JointMotor& motor() const { return motor_; }

  void VisitFields(pv::assets::FieldReader& f) { f("joint", joint); }

 protected:
  void Awake() override;

 private:
  pv::physics::JointMotor motor_;
  float yaw_ = 0;
  pv::Vec3 restPosition_{0, 0, 0};  // local, under the loader
};

}  // namespace palvex::driver
