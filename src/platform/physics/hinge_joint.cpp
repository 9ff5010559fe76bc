/*
 * The joint is registered with the physics world while enabled. A new body, anchor or axis only
 * marks it stale and the world dirty, whereas motor changes go straight to the existing
 * constraint, or wait in the fields while there is none.
 */
#include "platform/physics/hinge_joint.h"

#include <btBulletDynamicsCommon.h>

#include "platform/engine/time.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace pv::physics {

HingeJoint::HingeJoint() = default;

HingeJoint::~HingeJoint() {
  if (world_) world_->Remove(*this);
}

void HingeJoint::OnEnable() { Attach(engine()).Add(*this); }

void HingeJoint::OnDisable() {
  if (world_) world_->Remove(*this);
}

void HingeJoint::MarkStale() {
  stale_ = true;
  if (world_) world_->MarkDirty();
}

void HingeJoint::SetConnectedBody(Rigidbody* body) {
  connectedBody_ = body ? HandleOf(*body) : Handle<Rigidbody>();
  MarkStale();
}

void HingeJoint::SetAnchor(const Vec3& anchor) {
  anchor_ = anchor;
  MarkStale();
}

void HingeJoint::SetAxis(const Vec3& axis) {
  axis_ = axis;
  MarkStale();
}

void HingeJoint::SetUseMotor(bool use) {
  useMotor_ = use;
  ApplyMotor(false);
}

void HingeJoint::SetMotor(const JointMotor& motor) {
  motor_ = motor;
  ApplyMotor(false);
}

void HingeJoint::ApplyMotor(bool coast) {
  if (!constraint_) return;
  // Bullet limits the motor by impulse per step, hence force times step length: 100 over 0.02 s
  // gives 2. Coasting sets the limit to 0, so the motor stays on but can't push.
  float maxImpulse = coast ? 0 : std::max(motor_.force, 0.f) * float(Time::kFixedDeltaTime);
  constraint_->enableAngularMotor(useMotor_, motor_.targetVelocity * math::kDeg2Rad, maxImpulse);
  // Sleeping bodies are not simulated and would ignore the new motor setting.
  constraint_->getRigidBodyA().activate(true);
  constraint_->getRigidBodyB().activate(true);
}

float HingeJoint::velocity() const {
  if (!constraint_) return 0;
  const btRigidBody& a = constraint_->getRigidBodyA();
  const btRigidBody& b = constraint_->getRigidBodyB();
  // Bullet's hinge turns about the Z axis of its frame, column 2, here brought into world space.
  btVector3 axis = a.getWorldTransform().getBasis() * constraint_->getAFrame().getBasis().getColumn(2);
  return float((a.getAngularVelocity() - b.getAngularVelocity()).dot(axis)) * math::kRad2Deg;
}

}  // namespace pv::physics
