// A rigid body: gives its object mass and lets the physics world move it. The colliders on its
// object and below it (down to the next body) make up its shape; their centres set its centre of
// mass, its mass is shared among them by volume. Dynamic bodies write their pose to the transform
// after every physics step (no interpolation); setting a dynamic body's transform teleports it.
// Kinematic bodies follow their transform, or MovePosition / MoveRotation, and push dynamic bodies
// without being pushed. Angular velocities are in radians per second, world axes.
// Depends on: engine (Component), the physics world.
#pragma once

#include <memory>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

class btRigidBody;
class btTransform;
class btCollisionShape;

namespace pv::physics {

class Collider;
class HingeJoint;
class PhysicsWorld;

// How AddForce and AddTorque read their vector.
enum class ForceMode {
  Force,          // mass × distance / s², spread over the next step
  Acceleration,   // distance / s², over the next step, whatever the mass
  Impulse,        // mass × distance / s, at once
  VelocityChange  // distance / s, at once, whatever the mass
};

// Axes the body may not move along or turn about (world axes).
enum RigidbodyConstraints : unsigned {
  kFreezeNone = 0,
  kFreezePositionX = 1u << 0,
  kFreezePositionY = 1u << 1,
  kFreezePositionZ = 1u << 2,
  kFreezeRotationX = 1u << 3,
  kFreezeRotationY = 1u << 4,
  kFreezeRotationZ = 1u << 5,
  kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
  kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
  kFreezeAll = kFreezePosition | kFreezeRotation,
};

class Rigidbody : public Component {
 public:
  static constexpr float kMinimumMass = 1e-7f;

  Rigidbody();
  ~Rigidbody() override;

  float mass() const { return mass_; }
  void SetMass(float mass);
  // Linear and angular drag: each step the velocity loses drag × step length of itself.
  float drag() const { return drag_; }
  void SetDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  bool isKinematic() const { return isKinematic_; }
  void SetKinematic(bool kinematic);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool use);
  unsigned constraints() const { return constraints_; }
  void SetConstraints(unsigned constraints);
  // A body that may sleep stops being simulated once it comes to rest, until something wakes it.
  bool canSleep() const { return canSleep_; }
  void SetCanSleep(bool canSleep);
  bool IsSleeping() const;
  void WakeUp();

  Vec3 velocity() const;
  void SetVelocity(const Vec3& velocity);
  Vec3 angularVelocity() const;
  void SetAngularVelocity(const Vec3& velocity);
  // The body's pose as the physics world holds it (its object's origin and rotation).
  Vec3 position() const;
  Quat rotation() const;
  Vec3 worldCenterOfMass() const;

  // Forces and torques in world axes; the Relative forms take the body's local axes.
  // Kinematic bodies ignore them.
  void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(const Vec3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
  void AddRelativeTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
  // A push away from `position` through the centre of mass, full at the body and falling off
  // linearly to nothing at `radius` (measured to the nearest point of the body's bounds; a radius
  // of 0 or less reaches everywhere at full force). The centre is lowered by `upwardsModifier`,
  // which lifts the body as well as pushing it.
  void AddExplosionForce(float force, const Vec3& position, float radius, float upwardsModifier = 0,
                         ForceMode mode = ForceMode::Force);

  // Moves a kinematic body there during the next step (it sweeps, pushing what is in the way); the
  // transform follows after the step. For a dynamic body, a teleport.
  void MovePosition(const Vec3& position);
  void MoveRotation(const Quat& rotation);

  // Editor-set fields by their content names.
  template <typename Visitor>
  void VisitFields(Visitor& f) {
    f("mass", mass_)("drag", drag_)("angularDrag", angularDrag_)("isKinematic", isKinematic_)("useGravity", useGravity_);
    f("constraints", constraints_)("canSleep", canSleep_);
  }

 protected:
  void OnEnable() final;
  void OnDisable() final;

 private:
  friend class PhysicsWorld;
  friend class HingeJoint;
  friend class Collider;
  // Changes that need the body rebuilt before the next step.
  void MarkDirty();
  // Drag, gravity, constraints and sleeping, which need no rebuild.
  void ApplySettings();
  // The centre-of-mass frame in the object's frame.
  btTransform comOffset() const;
  // Makes the world's structure current, so the body has its shape and mass.
  void Prepare() const;

  float mass_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  bool isKinematic_ = false;
  bool useGravity_ = true;
  bool canSleep_ = true;
  unsigned constraints_ = kFreezeNone;

  // Kept by the world.
  PhysicsWorld* world_ = nullptr;
  std::unique_ptr<btRigidBody> body_;
  std::unique_ptr<btCollisionShape> ownShape_;  // a compound of the colliders, or an empty shape
  std::unique_ptr<btCollisionShape> empty_;
  Vec3 comPosition_{0, 0, 0};  // the centre-of-mass frame in the object's frame
  Quat comRotation_{1, 0, 0, 0};
  Vec3 syncedPosition_{0, 0, 0};
  Quat syncedRotation_{1, 0, 0, 0};
  Vec3 pendingAcceleration_{0, 0, 0};
  Vec3 pendingAngularAcceleration_{0, 0, 0};
  Vec3 movePosition_{0, 0, 0};
  Quat moveRotation_{1, 0, 0, 0};
  bool hasMovePosition_ = false;
  bool hasMoveRotation_ = false;
  bool hasChildColliders_ = false;  // colliders on objects below, whose offsets are followed
  bool inWorld_ = false;
  bool dirty_ = true;
  int depth_ = 0;  // in the hierarchy; parents write their pose back before their children
};

}  // namespace pv::physics
