/*
 * Keeps a Bullet simulation in step with the scene's components. Add and Remove mostly record what
 * came or went and raise dirty flags; UpdateStructure later builds from them. Step then runs in a
 * fixed order: structure, SyncIn (transforms to simulation), the simulation itself, SyncOut
 * (simulation to transforms), CollectContacts. Whatever a leaving component owned goes through
 * Retire, which delays taking it out of the simulation while busy_ is set, and FreeRetired
 * destroys it later in dependency order.
 */
#include "platform/physics/physics_world.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/scene_object.h"
#include "platform/engine/time.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/camera_raycaster.h"
#include "platform/physics/collider.h"
#include "platform/physics/hinge_joint.h"
#include "platform/physics/physics_content.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/world_parts.h"

namespace pv::physics {

namespace {

// Poses read back from transforms differ from what was written by float rounding only.
bool Near(const Vec3& a, const Vec3& b) {
  // The tolerance grows with the coordinates, as float rounding does: about 0.00001 units at the
  // origin, but 0.01 at x = 999, where scale is 1000. Both sides are squared to avoid a root.
  Vec3 d = a - b;
  float scale = 1 + std::abs(a.x) + std::abs(a.y) + std::abs(a.z);
  return glm::dot(d, d) <= 1e-10f * scale * scale;
}
bool Near(const Quat& a, const Quat& b) {
  return std::abs(a.w - b.w) + std::abs(a.x - b.x) + std::abs(a.y - b.y) + std::abs(a.z - b.z) <= 4e-6f;
}

// Bullet's default pools hold 4,096 contact manifolds and as many collision algorithms: 4.4 MB,
// allocated and written at once. The game's scenes touch a few dozen pairs at a time; past the end
// of a pool Bullet takes from the heap, so a small pool costs a crowded scene a little speed only.
btDefaultCollisionConstructionInfo PoolSizes() {
  constexpr int kPooled = 256;
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = kPooled;
  info.m_defaultMaxCollisionAlgorithmPoolSize = kPooled;
  return info;
}

}  // namespace

// The Bullet world keeps raw pointers to the four parts built before it. They are also declared
// before world_ in the class, so they are destroyed after it; keep both orders.
PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine) {
  configuration_ = std::make_unique<btDefaultCollisionConfiguration>(PoolSizes());
  dispatcher_ = std::make_unique<btCollisionDispatcher>(configuration_.get());
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  filter_ = std::make_unique<LayerFilter>(*this);
  world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                     configuration_.get());
  // With this callback set, Bullet asks it about each new pair in place of its own group and mask
  // test. It is installed before any object can join.
  world_->getPairCache()->setOverlapFilterCallback(filter_.get());
  world_->setGravity(btVector3(0, -9.81f, 0));
  pointerRaycaster_ = std::make_unique<CameraRaycaster>(*this);
  // Both hooks capture this, so the destructor has to remove them before the world goes.
  stepHook_ = engine_.AddHook(FramePhase::PhysicsStep, [this] { Step(float(Time::kFixedDeltaTime)); });
  contactHook_ = engine_.AddHook(FramePhase::AfterPhysicsStep, [this] { SendContacts(); });
}

PhysicsWorld::~PhysicsWorld() {
  pointerRaycaster_.reset();
  engine_.RemoveHook(stepHook_);
  engine_.RemoveHook(contactHook_);
  // Scenes are gone before subsystems, so every component has left; only parked objects remain.
  FreeRetired();
}

// Each body's OnEnable comes through here. Layers are read only when the world is created, so
// later calls don't overwrite layer changes made while running.
PhysicsWorld& Attach(Engine& engine) {
  if (auto* world = engine.FindSubsystem<PhysicsWorld>()) return *world;
  PhysicsWorld& world = engine.AddSubsystem(std::make_unique<PhysicsWorld>(engine));
  ReadProjectLayers(engine, world.layers());
  return world;
}

Vec3 PhysicsWorld::gravity() const { return FromBt(world_->getGravity()); }

void PhysicsWorld::SetGravity(const Vec3& gravity) {
  world_->setGravity(ToBt(gravity));
  // Bodies copy the world's gravity when they join; give it to those already in.
  for (Rigidbody* body : bodies_) {
    // Bodies with gravity switched off hold a zero vector of their own and must keep it. The rest
    // are woken, since a sleeping body would otherwise hang still under the new gravity.
    if (body->inWorld_ && body->useGravity_) {
      body->body_->setGravity(ToBt(gravity));
      body->body_->activate(true);
    }
  }
}

// ---- registration -------------------------------------------------------------------------------

void PhysicsWorld::Add(Collider& collider) {
  collider.world_ = this;
  // Ids start at 1 and go up with each joining, so a collider that leaves and returns gets a new
  // one.
  collider.id_ = ++lastColliderId_;
  collider.placementStale_ = true;
  colliders_.push_back(&collider);
  dirty_ = membershipDirty_ = true;
}

void PhysicsWorld::Remove(Collider& collider) {
  std::erase(colliders_, &collider);
  if (collider.member_) {
    collider.member_->MarkDirty();
    collider.member_ = nullptr;
  }
  // A body's shape, or a parked object, may still use ours until the next structure update.
  if (collider.shape_) {
    // A compound may still list this shape as a child. The null pointer is what makes SyncIn skip
    // it instead of following a collider that has left.
    collider.shape_->setUserPointer(nullptr);
    Retire(std::move(collider.shape_));
  }
  collider.shapeStale_ = true;
  if (collider.object_) {
    collider.object_->setUserPointer(nullptr);
    Retire(std::move(collider.object_), true);
  }
  collider.attached_ = nullptr;
  collider.world_ = nullptr;
  collider.placementStale_ = true;
  dirty_ = membershipDirty_ = true;
}

void PhysicsWorld::Add(Rigidbody& body) {
  body.world_ = this;
  body.dirty_ = true;
  bodies_.push_back(&body);
  dirty_ = membershipDirty_ = true;
}

void PhysicsWorld::Remove(Rigidbody& body) {
  std::erase(bodies_, &body);
  // A Bullet constraint refers to both of its bodies, so any hinge on this body gives up its
  // constraint first. Marking it stale lets it be rebuilt if the body returns.
  for (HingeJoint* joint : joints_) {
    if (joint->bodyA_ == &body || joint->bodyB_ == &body) {
      Retire(std::move(joint->constraint_));
      joint->bodyA_ = joint->bodyB_ = nullptr;
      joint->stale_ = true;
    }
  }
  // These colliders stay in the world without an owner; the stale mark has the next structure
  // update place them anew.
  for (Collider* collider : colliders_) {
    if (collider->member_ == &body) {
      collider->member_ = nullptr;
      collider->placementStale_ = true;
    }
    if (collider->attached_ == &body) collider->attached_ = nullptr;
  }
  if (body.inWorld_ && busy_) {
    // The simulation may still look at this body until the busy spell ends: park it and give the
    // component a fresh one that carries on its motion.
    btRigidBody& old = *body.body_;
    // The fresh body uses the component's empty shape because the real one stays with the parked
    // body. The component thus still has a valid body_ for calls made during the busy spell.
    auto fresh = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(body.mass_, nullptr, body.empty_.get()));
    fresh->setWorldTransform(old.getWorldTransform());
    fresh->setLinearVelocity(old.getLinearVelocity());
    fresh->setAngularVelocity(old.getAngularVelocity());
    fresh->setUserIndex(kBodyObject);
    fresh->setUserPointer(&body);
    // Contact and ray code reaches components through this pointer, so the parked body must no
    // longer lead to one that may be destroyed.
    old.setUserPointer(nullptr);
    Retire(std::unique_ptr<btCollisionObject>(body.body_.release()), true);
    body.body_.reset(fresh.release());
    if (body.ownShape_) Retire(std::move(body.ownShape_));
  } else if (body.inWorld_) {
    // Outside a busy spell the body leaves at once, and the component keeps the same Bullet body
    // for its next joining.
    world_->removeRigidBody(body.body_.get());
  }
  body.inWorld_ = false;
  body.dirty_ = true;
  body.world_ = nullptr;
  dirty_ = membershipDirty_ = true;
}

void PhysicsWorld::Add(HingeJoint& joint) {
  joint.world_ = this;
  joint.stale_ = true;
  joints_.push_back(&joint);
  dirty_ = true;
}

void PhysicsWorld::Remove(HingeJoint& joint) {
  std::erase(joints_, &joint);
  if (joint.constraint_) Retire(std::move(joint.constraint_));
  joint.bodyA_ = joint.bodyB_ = nullptr;
  joint.world_ = nullptr;
  dirty_ = true;
}

void PhysicsWorld::Retire(std::unique_ptr<btCollisionObject> object, bool inWorld) {
  if (!object) return;
  // When busy, the entry keeps inWorld true and FreeRetired does the removal later; otherwise the
  // object is out already and only its memory waits. The dirty flag makes sure a structure update
  // comes to free it.
  if (inWorld && !busy_) {
    world_->removeCollisionObject(object.get());
    inWorld = false;
  }
  retired_.push_back({nullptr, std::move(object), nullptr, inWorld});
  dirty_ = true;
}

void PhysicsWorld::Retire(std::unique_ptr<btTypedConstraint> constraint) {
  if (!constraint) return;
  bool inWorld = busy_;
  if (!busy_) world_->removeConstraint(constraint.get());
  retired_.push_back({std::move(constraint), nullptr, nullptr, inWorld});
  dirty_ = true;
}

void PhysicsWorld::Retire(std::unique_ptr<btCollisionShape> shape) {
  if (!shape) return;
  retired_.push_back({nullptr, nullptr, std::move(shape), false});
  dirty_ = true;
}

void PhysicsWorld::FreeRetired() {
  // Constraints leave before the bodies they join; objects are freed before the shapes they use.
  for (Retired& r : retired_) {
    if (r.constraint && r.inWorld) world_->removeConstraint(r.constraint.get());
  }
  for (Retired& r : retired_) {
    // This serves parked rigid bodies too: Bullet's dynamics world recognises them here and
    // removes them as bodies.
    if (r.object && r.inWorld) world_->removeCollisionObject(r.object.get());
  }
  for (Retired& r : retired_) r.constraint.reset();
  for (Retired& r : retired_) r.object.reset();
  // Only shapes are left in the entries by now, so clearing the list frees them after the objects
  // that used them.
  retired_.clear();
}

void PhysicsWorld::Step(float seconds) {
  // A collider moved to another parent may belong to a different body, so parents are compared
  // before each step and any change asks for a new membership pass.
  for (Collider* collider : colliders_) {
    if (collider->transform().parent() != collider->parentSeen_) dirty_ = membershipDirty_ = true;
  }
  // This must come before SyncIn, which relies on each body's shape and centre-of-mass offset
  // being current.
  UpdateStructure();
  SyncIn(seconds);
  {
    // Components removed inside this scope are parked. The scope closes before SyncOut, so the
    // flag covers the simulation alone.
    BusySpell busy(busy_);
    // Zero substeps makes Bullet advance exactly once by the given time, with no leftover time
    // carried over and no interpolation.
    world_->stepSimulation(seconds, 0, seconds);
  }
  SyncOut();
  CollectContacts();
}

void PhysicsWorld::SyncIn(float seconds) {
  for (Rigidbody* body : bodies_) {
    btRigidBody& rb = *body->body_;
    Transform& t = body->transform();
    if (body->isKinematic_) {
      // Where the body should be after this step; the step turns the move into a velocity.
      Vec3 position = body->hasMovePosition_ ? body->movePosition_ : t.position();
      Quat rotation = body->hasMoveRotation_ ? body->moveRotation_ : t.rotation();
      // Only the world pose is set. Bullet takes a kinematic body's velocity from the gap to its
      // interpolation pose: 0.1 units in a 0.02 s step gives 5 units per second, which is how it
      // pushes others.
      rb.setWorldTransform(ToBt(position, rotation) * body->comOffset());
      continue;
    }
    Vec3 position = t.position();
    Quat rotation = t.rotation();
    // SyncOut records the pose it writes, so a difference here means something else moved the
    // transform. That counts as a teleport: both poses jump and the velocity stays.
    if (!Near(position, body->syncedPosition_) || !Near(rotation, body->syncedRotation_)) {
      btTransform pose = ToBt(position, rotation) * body->comOffset();
      rb.setWorldTransform(pose);
      rb.setInterpolationWorldTransform(pose);
      rb.activate(true);
      body->syncedPosition_ = position;
      body->syncedRotation_ = rotation;
    }
    if (body->pendingAcceleration_ != Vec3(0)) {
      // The acceleration acts for one step whatever the mass: 10 over 0.02 s adds 0.2 to the
      // velocity. The linear factor zeroes frozen axes.
      rb.setLinearVelocity(rb.getLinearVelocity() + ToBt(body->pendingAcceleration_ * seconds) * rb.getLinearFactor());
      body->pendingAcceleration_ = Vec3(0);
    }
    if (body->pendingAngularAcceleration_ != Vec3(0)) {
      rb.setAngularVelocity(rb.getAngularVelocity() + ToBt(body->pendingAngularAcceleration_ * seconds) * rb.getAngularFactor());
      body->pendingAngularAcceleration_ = Vec3(0);
    }
    if (body->hasChildColliders_) {
      // Colliders on child objects may move within the body (a fork on a lift): follow them.
      auto* compound = static_cast<btCompoundShape*>(rb.getCollisionShape());
      btTransform toCom = (ToBt(position, rotation) * body->comOffset()).inverse();
      bool moved = false;
      for (int i = 0; i < compound->getNumChildShapes(); ++i) {
        auto* collider = static_cast<Collider*>(compound->getChildShape(i)->getUserPointer());
        if (!collider || &collider->sceneObject() == &body->sceneObject()) continue;
        Transform& ct = collider->transform();
        btTransform child = toCom * ToBt(ct.TransformPoint(collider->center_), ct.rotation());
        const btTransform& was = compound->getChildTransform(i);
        if ((child.getOrigin() - was.getOrigin()).length2() > 1e-10f || !(child.getBasis() == was.getBasis())) {
          // Passing false puts off the bounds, which are then recalculated once after all children
          // have moved.
          compound->updateChildTransform(i, child, false);
          moved = true;
        }
      }
      if (moved) {
        compound->recalculateLocalAabb();
        rb.activate(true);
      }
    }
  }
  for (Collider* collider : colliders_) {
    if (!collider->object_) continue;
    Transform& t = collider->transform();
    Vec3 position = t.TransformPoint(collider->center_);
    Quat rotation = t.rotation();
    // Static geometry that has not moved stops here and costs no broadphase update.
    if (Near(position, collider->syncedPosition_) && Near(rotation, collider->syncedRotation_)) continue;
    collider->object_->setWorldTransform(ToBt(position, rotation));
    world_->updateSingleAabb(collider->object_.get());
    collider->syncedPosition_ = position;
    collider->syncedRotation_ = rotation;
  }
  for (HingeJoint* joint : joints_) {
    if (joint->constraint_ && joint->useMotor_ && joint->motor_.freeSpin) {
      float v = joint->velocity();
      float target = joint->motor_.targetVelocity;
      // The argument says whether the hinge already turns at or past its target, in the target's
      // direction: true for target 90 at speed 100, false for target -90 at speed -50. Speeds
      // change, so it is worked out before every step.
      joint->ApplyMotor(target >= 0 ? v >= target : v <= target);
    }
  }
}

void PhysicsWorld::SyncOut() {
  // Parents come first in bodies_. Writing a parent's pose carries its children along, and each
  // active child's own pose then replaces that.
  for (Rigidbody* body : bodies_) {
    Transform& t = body->transform();
    if (body->isKinematic_) {
      // Without a requested move the transform is the source of the pose, so there is nothing to
      // write back. Otherwise the half not requested keeps the transform's value, and the request
      // ends with this step.
      if (!body->hasMovePosition_ && !body->hasMoveRotation_) continue;
      t.SetPositionAndRotation(body->hasMovePosition_ ? body->movePosition_ : t.position(),
                               body->hasMoveRotation_ ? body->moveRotation_ : t.rotation());
      body->hasMovePosition_ = body->hasMoveRotation_ = false;
      continue;
    }
    const btRigidBody& rb = *body->body_;
    if (!rb.isActive()) continue;
    // Bullet's pose sits at the centre of mass; the inverse offset leads back to the object's
    // origin.
    btTransform pose = rb.getWorldTransform() * body->comOffset().inverse();
    Vec3 position = FromBt(pose.getOrigin());
    Quat rotation = FromBt(pose.getRotation());
    t.SetPositionAndRotation(position, rotation);
    // Without this record the next SyncIn would take the simulation's own movement for a teleport.
    body->syncedPosition_ = position;
    body->syncedRotation_ = rotation;
  }
}

}  // namespace pv::physics
