// A hinge: holds its object's rigid body to a connected body (or to a fixed point in the world when
// there is none) at an anchor, free to turn about one axis only. An optional motor turns it toward
// a target speed with a limited force. The two bodies do not collide with each other.
// Depends on: engine (Component), rigidbody.h, the physics world.
#pragma once

#include <memory>

#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"

class btHingeConstraint;

namespace pv::physics {

class PhysicsWorld;
class Rigidbody;

struct JointMotor {
  float targetVelocity = 0;  // degrees per second, about the hinge axis
  float force = 0;           // the most torque the motor may use
  bool freeSpin = false;     // the motor only drives, never brakes a hinge turning faster
  bool operator==(const JointMotor&) const = default;
  template <typename Visitor>
  void VisitFields(Visitor& f) {
    f("targetVelocity", targetVelocity)("force", force)("freeSpin", freeSpin);
  }
};

class HingeJoint : public Component {
 public:
  HingeJoint();
  ~HingeJoint() override;

  // The body at the other end; nullptr holds the hinge to the world.
  Rigidbody* connectedBody() const { return connectedBody_.get(); }
  void SetConnectedBody(Rigidbody* body);
  // Where the hinge sits and the axis it turns about, in the object's local space.
  const Vec3& anchor() const { return anchor_; }
  void SetAnchor(const Vec3& anchor);
  const Vec3& axis() const { return axis_; }
  void SetAxis(const Vec3& axis);

  bool useMotor() const { return useMotor_; }
  void SetUseMotor(bool use);
  // The motor as a value: read it, change it, give it back.
  JointMotor motor() const { return motor_; }
  void SetMotor(const JointMotor& motor);

  // How fast the hinge turns now: our body relative to the connected one, degrees per second about
  // the axis (positive turns as a positive rotation about the axis does).
  float velocity() const;

  // Editor-set fields by their content names; "connectedBody" names an object ("@Chassis").
  template <typename Visitor>
  void VisitFields(Visitor& f) {
    f("connectedBody", connectedBody_)("anchor", anchor_)("axis", axis_)("useMotor", useMotor_)("motor", motor_);
  }

 protected:
  void OnEnable() final;
  void OnDisable() final;

 private:
  friend class PhysicsWorld;
  // Gives the motor to the constraint; `coast` lets it run free for this step.
  void ApplyMotor(bool coast);
  void MarkStale();

  Handle<Rigidbody> connectedBody_;
  Vec3 anchor_{0, 0, 0};
  Vec3 axis_{1, 0, 0};
  JointMotor motor_;
  bool useMotor_ = false;

  // Kept by the world.
  PhysicsWorld* world_ = nullptr;
  std::unique_ptr<btHingeConstraint> constraint_;
  Rigidbody* bodyA_ = nullptr;  // the bodies the constraint joins, while it exists
  Rigidbody* bodyB_ = nullptr;
  bool stale_ = true;
  bool warned_ = false;  // about a missing body, once
};

}  // namespace pv::physics
