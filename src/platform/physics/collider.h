// Colliders: the shapes of the physics world. A collider moves with the nearest enabled Rigidbody
// on its object or above it, and is static geometry when there is none; either way it follows its
// transform (position, rotation, and the scale it had when its shape was built). A trigger reports
// overlaps and never pushes. Disabling the component takes the collider out of the world.
// The shapes themselves are in colliders.h.
// Depends on: engine (Component), the physics world.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

class btCollisionShape;
class btCollisionObject;

namespace pv::physics {

class PhysicsWorld;
class Rigidbody;

class Collider : public Component {
 public:
  Collider();
  ~Collider() override;

  // Offset of the shape from the object's origin, in the object's local space.
  const Vec3& center() const { return center_; }
  void SetCenter(const Vec3& center);
  bool isTrigger() const { return isTrigger_; }
  void SetTrigger(bool trigger);
  // Surface friction and bounciness; the two sides of a contact multiply.
  float friction() const { return friction_; }
  void SetFriction(float friction);
  float bounciness() const { return bounciness_; }
  void SetBounciness(float bounciness);

  // The body this collider moves with (the nearest enabled Rigidbody on its object or an ancestor),
  // or nullptr for static geometry.
  Rigidbody* attachedRigidbody() const;

  // Editor-set fields by their content names (the shapes add their own).
  template <typename Visitor>
  void VisitFields(Visitor& f) {
    f("center", center_)("isTrigger", isTrigger_)("friction", friction_)("bounciness", bounciness_);
  }

 protected:
  // A new shape centred on the origin, scaled by the object's world scale.
  virtual std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale) const = 0;
  // Volume of that shape; a body shares its mass among its colliders by volume.
  virtual float Volume(const Vec3& scale) const = 0;
  // False for shapes that only serve as static geometry: they never join a body.
  virtual bool joinsBodies() const { return true; }
  // Subclasses call this after changing a value their shape depends on.
  void ShapeChanged();

  void OnEnable() final;
  void OnDisable() final;

 private:
  friend class PhysicsWorld;
  friend class Rigidbody;
  // The shape, built on first use or after a change.
  btCollisionShape& shape();

  Vec3 center_{0, 0, 0};
  float friction_ = 0.6f;
  float bounciness_ = 0;
  bool isTrigger_ = false;

  // Kept by the world.
  PhysicsWorld* world_ = nullptr;
  std::uint32_t id_ = 0;              // unique per registration, orders contact pairs
  Rigidbody* attached_ = nullptr;     // as of the last structure update
  Rigidbody* member_ = nullptr;       // the body whose shape holds ours
  const void* parentSeen_ = nullptr;  // parent transform at the last update, to notice reparenting
  std::unique_ptr<btCollisionShape> shape_;
  std::unique_ptr<btCollisionObject> object_;  // when standing alone (static geometry or a trigger)
  Vec3 syncedPosition_{0, 0, 0};
  Quat syncedRotation_{1, 0, 0, 0};
  bool shapeStale_ = true;
  bool placementStale_ = true;
};

}  // namespace pv::physics
