// Contact calls for components. A component that implements ICollisionListener hears about the
// triggers and collisions of the colliders on its object and, when its object carries a rigid body,
// of every collider that moves with that body. Calls come after each physics step, in the
// AfterPhysicsStep phase, to active and enabled components only; a listener may create, destroy,
// enable or disable anything.
// Depends on: math.
#pragma once

#include "platform/engine/math.h"

namespace pv::physics {

class Collider;
class Rigidbody;

// What touched: the other collider and its body, and the first contact point.
struct Collision {
  Collider& collider;    // the other collider
  Rigidbody* rigidbody;  // the other collider's body; nullptr for static geometry
  Vec3 point{0, 0, 0};   // world contact point (zero for exits)
  Vec3 normal{0, 0, 0};  // world normal pointing from the other collider toward ours (zero for exits)
};

class ICollisionListener {
 public:
  // A collider began to overlap one of our triggers, or one of our colliders entered a trigger.
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  // Every later physics step while the overlap lasts.
  virtual void OnTriggerStay(Collider& /*other*/) {}
  // The overlap ended, or one side was disabled.
  virtual void OnTriggerExit(Collider& /*other*/) {}
  // Two solid colliders began to touch.
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  // They stopped touching, or one side was disabled.
  virtual void OnCollisionExit(const Collision& /*collision*/) {}

 protected:
  ~ICollisionListener() = default;
};

}  // namespace pv::physics
