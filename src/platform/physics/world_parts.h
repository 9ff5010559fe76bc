// Internal to the physics world's sources: what its simulation objects' user pointers mean, and the
// records it keeps of parked objects and touching pairs.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>

#include "platform/engine/handle.h"
#include "platform/engine/math.h"
#include "platform/physics/physics_world.h"

namespace pv::physics {

// What a simulation object's user pointer points at.
constexpr int kBodyObject = 1;
constexpr int kColliderObject = 2;

// Marks the world busy for a scope, and no longer once it ends, also by an exception from a call.
class BusySpell {
 public:
  explicit BusySpell(bool& busy) : busy_(busy) { busy_ = true; }
  ~BusySpell() { busy_ = false; }
  BusySpell(const BusySpell&) = delete;
  BusySpell& operator=(const BusySpell&) = delete;

 private:
  bool& busy_;
};

enum EventKind { kTriggerEnter, kTriggerStay, kTriggerExit, kCollisionEnter, kCollisionExit };

struct PhysicsWorld::Retired {
  std::unique_ptr<btTypedConstraint> constraint;
  std::unique_ptr<btCollisionObject> object;
  std::unique_ptr<btCollisionShape> shape;
  bool inWorld = false;  // still to be taken out of the simulation
};

struct PhysicsWorld::Pair {
  std::uint64_t key;
  Collider* a;  // the lower id
  Collider* b;
  Vec3 point;
  Vec3 normal;  // toward a
  bool trigger;
};

struct PhysicsWorld::ContactEvent {
  int kind;
  Handle<Collider> a;
  Handle<Collider> b;
  Vec3 point;
  Vec3 normal;  // toward a
};

struct PhysicsWorld::LayerFilter : btOverlapFilterCallback {
  explicit LayerFilter(const PhysicsWorld& world) : world(world) {}
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
    return world.ShouldPair(*static_cast<const btCollisionObject*>(a->m_clientObject),
                            *static_cast<const btCollisionObject*>(b->m_clientObject));
  }
  const PhysicsWorld& world;
};

}  // namespace pv::physics
