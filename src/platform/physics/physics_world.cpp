#include "platform/physics/physics_world.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/format.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/time.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/camera_raycaster.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision_listener.h"
#include "platform/physics/hinge_joint.h"
#include "platform/physics/physics_content.h"
#include "platform/physics/rigidbody.h"

namespace pv::physics {

namespace {

// What a simulation object's user pointer points at.
constexpr int kBodyObject = 1;
constexpr int kColliderObject = 2;

enum EventKind { kTriggerEnter, kTriggerStay, kTriggerExit, kCollisionEnter, kCollisionExit };

std::uint64_t PairKey(std::uint32_t a, std::uint32_t b) { return (std::uint64_t(a) << 32) | b; }

// Poses read back from transforms differ from what was written by float rounding only.
bool Near(const Vec3& a, const Vec3& b) {
  Vec3 d = a - b;
  float scale = 1 + std::abs(a.x) + std::abs(a.y) + std::abs(a.z);
  return glm::dot(d, d) <= 1e-10f * scale * scale;
}
bool Near(const Quat& a, const Quat& b) {
  return std::abs(a.w - b.w) + std::abs(a.x - b.x) + std::abs(a.y - b.y) + std::abs(a.z - b.z) <= 4e-6f;
}

int Depth(const Transform& transform) {
  int depth = 0;
  for (const Transform* p = transform.parent(); p; p = p->parent()) ++depth;
  return depth;
}

}  // namespace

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

struct PhysicsWorld::RayCallback : btCollisionWorld::RayResultCallback {
  RayCallback(LayerMask mask, QueryTriggers triggers, bool all) : mask(mask), hitTriggers(triggers == QueryTriggers::Collide), all(all) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (!object->getUserPointer()) return false;
    if (!hitTriggers && (object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE)) return false;
    // The broadphase offers every object whose bounds the whole ray crosses, in no particular order;
    // skipping those whose bounds begin beyond the nearest hit so far saves most exact tests.
    return EntersBefore(proxy->m_aabbMin, proxy->m_aabbMax, m_closestHitFraction);
  }

  // Whether the ray meets the box at a fraction of its length below `limit`.
  bool EntersBefore(const btVector3& low, const btVector3& high, btScalar limit) const {
    btScalar enter = 0, leave = limit;
    for (int axis = 0; axis < 3; ++axis) {
      btScalar d = to[axis] - from[axis];
      if (std::abs(d) < 1e-12f) {
        if (from[axis] < low[axis] || from[axis] > high[axis]) return false;
        continue;
      }
      btScalar t1 = (low[axis] - from[axis]) / d, t2 = (high[axis] - from[axis]) / d;
      if (t1 > t2) std::swap(t1, t2);
      enter = std::max(enter, t1);
      leave = std::min(leave, t2);
      if (enter > leave) return false;
    }
    return true;
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    Collider* collider = ColliderOf(*result.m_collisionObject, child);
    if (!collider || !(mask & LayerBit(collider->sceneObject().layer()))) return m_closestHitFraction;
    btVector3 normal = normalInWorldSpace ? result.m_hitNormalLocal
                                          : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    Hit hit{collider, FromBt(normal.normalized()), result.m_hitFraction};
    if (all) {
      hits.push_back(hit);
      return m_closestHitFraction;  // keeps the whole ray
    }
    nearest = hit;
    m_collisionObject = result.m_collisionObject;
    m_closestHitFraction = result.m_hitFraction;
    return m_closestHitFraction;
  }

  struct Hit {
    Collider* collider;
    Vec3 normal;
    float fraction;
  };
  LayerMask mask;
  bool hitTriggers;
  bool all;
  btVector3 from{0, 0, 0};
  btVector3 to{0, 0, 0};
  Hit nearest{};
  std::vector<Hit> hits;
};

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine) {
  configuration_ = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher_ = std::make_unique<btCollisionDispatcher>(configuration_.get());
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  filter_ = std::make_unique<LayerFilter>(*this);
  world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                     configuration_.get());
  world_->getPairCache()->setOverlapFilterCallback(filter_.get());
  world_->setGravity(btVector3(0, -9.81f, 0));
  pointerRaycaster_ = std::make_unique<CameraRaycaster>(*this);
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
    if (body->inWorld_ && body->useGravity_) {
      body->body_->setGravity(ToBt(gravity));
      body->body_->activate(true);
    }
  }
}

// ---- registration -------------------------------------------------------------------------------

void PhysicsWorld::Add(Collider& collider) {
  collider.world_ = this;
  collider.id_ = ++lastColliderId_;
  collider.placementStale_ = true;
  colliders_.push_back(&collider);
  dirty_ = true;
}

void PhysicsWorld::Remove(Collider& collider) {
  std::erase(colliders_, &collider);
  if (collider.member_) {
    collider.member_->MarkDirty();
    collider.member_ = nullptr;
  }
  // A body's shape, or a parked object, may still use ours until the next structure update.
  if (collider.shape_) {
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
  dirty_ = true;
}

void PhysicsWorld::Add(Rigidbody& body) {
  body.world_ = this;
  body.dirty_ = true;
  bodies_.push_back(&body);
  dirty_ = true;
}

void PhysicsWorld::Remove(Rigidbody& body) {
  std::erase(bodies_, &body);
  for (HingeJoint* joint : joints_) {
    if (joint->bodyA_ == &body || joint->bodyB_ == &body) {
      Retire(std::move(joint->constraint_));
      joint->bodyA_ = joint->bodyB_ = nullptr;
      joint->stale_ = true;
    }
  }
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
    auto fresh = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(body.mass_, nullptr, body.empty_.get()));
    fresh->setWorldTransform(old.getWorldTransform());
    fresh->setLinearVelocity(old.getLinearVelocity());
    fresh->setAngularVelocity(old.getAngularVelocity());
    fresh->setUserIndex(kBodyObject);
    fresh->setUserPointer(&body);
    old.setUserPointer(nullptr);
    Retire(std::unique_ptr<btCollisionObject>(body.body_.release()), true);
    body.body_.reset(fresh.release());
    if (body.ownShape_) Retire(std::move(body.ownShape_));
  } else if (body.inWorld_) {
    world_->removeRigidBody(body.body_.get());
  }
  body.inWorld_ = false;
  body.dirty_ = true;
  body.world_ = nullptr;
  dirty_ = true;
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
    if (r.object && r.inWorld) world_->removeCollisionObject(r.object.get());
  }
  for (Retired& r : retired_) r.constraint.reset();
  for (Retired& r : retired_) r.object.reset();
  retired_.clear();
}

// ---- structure ----------------------------------------------------------------------------------

void PhysicsWorld::UpdateStructure() {
  if (busy_ || !dirty_) return;
  dirty_ = false;

  // Which body each collider moves with; solid colliders with a body become part of its shape.
  for (Collider* collider : colliders_) {
    Rigidbody* attached = collider->attachedRigidbody();
    Rigidbody* member = attached && collider->joinsBodies() && !collider->isTrigger_ ? attached : nullptr;
    collider->attached_ = attached;
    collider->parentSeen_ = collider->transform().parent();
    if (member != collider->member_) {
      if (collider->member_) collider->member_->dirty_ = true;
      collider->member_ = member;
      collider->placementStale_ = true;
    }
    if (member) {
      if (collider->placementStale_ || collider->shapeStale_) member->dirty_ = true;
      if (collider->object_) {
        world_->removeCollisionObject(collider->object_.get());
        collider->object_.reset();
      }
    } else if (collider->placementStale_ || collider->shapeStale_ || !collider->object_) {
      RebuildStandalone(*collider);
    }
  }

  // Hinges on bodies about to be rebuilt come down first and go up again after.
  for (HingeJoint* joint : joints_) {
    bool bodyChanges = (joint->bodyA_ && joint->bodyA_->dirty_) || (joint->bodyB_ && joint->bodyB_->dirty_);
    if (joint->constraint_ && (joint->stale_ || bodyChanges)) {
      world_->removeConstraint(joint->constraint_.get());
      joint->constraint_.reset();
      joint->bodyA_ = joint->bodyB_ = nullptr;
      joint->stale_ = true;
    }
  }
  for (Rigidbody* body : bodies_) {
    body->depth_ = Depth(body->transform());
    if (body->dirty_) RebuildBody(*body);
  }
  for (HingeJoint* joint : joints_) {
    if (joint->stale_) RebuildJoint(*joint);
  }
  std::stable_sort(bodies_.begin(), bodies_.end(), [](const Rigidbody* a, const Rigidbody* b) { return a->depth_ < b->depth_; });
  FreeRetired();
}

void PhysicsWorld::RebuildBody(Rigidbody& body) {
  btRigidBody& rb = *body.body_;
  if (body.inWorld_) world_->removeRigidBody(&rb);
  Transform& transform = body.transform();
  Vec3 position = transform.position();
  Quat rotation = transform.rotation();

  std::vector<Collider*> members;
  for (Collider* collider : colliders_) {
    if (collider->member_ == &body) members.push_back(collider);
  }
  std::unique_ptr<btCollisionShape> oldShape = std::move(body.ownShape_);
  btCollisionShape* shape = body.empty_.get();
  float mass = std::max(body.mass_, Rigidbody::kMinimumMass);  // content may set any value
  btVector3 inertia(mass / 6, mass / 6, mass / 6);  // a unit cube's, for a body without shape
  body.comPosition_ = Vec3(0);
  body.comRotation_ = math::Identity();
  body.hasChildColliders_ = false;
  if (members.size() == 1 && &members[0]->sceneObject() == &body.sceneObject() && members[0]->center_ == Vec3(0)) {
    shape = &members[0]->shape();
    shape->calculateLocalInertia(mass, inertia);
  } else if (!members.empty()) {
    auto compound = std::make_unique<btCompoundShape>(members.size() > 8);
    Quat toLocal = glm::inverse(rotation);
    std::vector<btScalar> masses;
    float volume = 0;
    for (Collider* collider : members) {
      Transform& t = collider->transform();
      Vec3 offset = toLocal * (t.TransformPoint(collider->center_) - position);
      compound->addChildShape(ToBt(offset, toLocal * t.rotation()), &collider->shape());
      float v = collider->Volume(glm::abs(t.lossyScale()));
      masses.push_back(v);
      volume += v;
      if (&collider->sceneObject() != &body.sceneObject()) body.hasChildColliders_ = true;
    }
    for (btScalar& m : masses) m = volume > 0 ? mass * m / volume : mass / btScalar(masses.size());
    btTransform principal;
    compound->calculatePrincipalAxisTransform(masses.data(), principal, inertia);
    btTransform toPrincipal = principal.inverse();
    for (int i = 0; i < compound->getNumChildShapes(); ++i) {
      compound->updateChildTransform(i, toPrincipal * compound->getChildTransform(i), false);
    }
    compound->recalculateLocalAabb();
    body.comPosition_ = FromBt(principal.getOrigin());
    body.comRotation_ = FromBt(principal.getRotation());
    shape = compound.get();
    body.ownShape_ = std::move(compound);
  }
  for (Collider* collider : members) collider->placementStale_ = false;
  rb.setCollisionShape(shape);

  if (body.isKinematic_) {
    rb.setMassProps(0, btVector3(0, 0, 0));
  } else {
    rb.setMassProps(mass, inertia);
  }
  int flags = rb.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
  rb.setCollisionFlags(flags | (body.isKinematic_ ? btCollisionObject::CF_KINEMATIC_OBJECT : 0));
  rb.updateInertiaTensor();
  rb.setFriction(members.empty() ? 0.6f : members[0]->friction_);
  rb.setRestitution(members.empty() ? 0 : members[0]->bounciness_);
  body.ApplySettings();

  btTransform pose = ToBt(position, rotation) * body.comOffset();
  rb.setWorldTransform(pose);
  rb.setInterpolationWorldTransform(pose);
  body.syncedPosition_ = position;
  body.syncedRotation_ = rotation;
  world_->addRigidBody(&rb);
  if (!body.useGravity_) rb.setGravity(btVector3(0, 0, 0));
  rb.activate(true);
  body.inWorld_ = true;
  body.dirty_ = false;
}

void PhysicsWorld::RebuildStandalone(Collider& collider) {
  if (collider.object_) {
    world_->removeCollisionObject(collider.object_.get());
  } else {
    collider.object_ = std::make_unique<btCollisionObject>();
    collider.object_->setUserIndex(kColliderObject);
    collider.object_->setUserPointer(&collider);
  }
  btCollisionObject& object = *collider.object_;
  object.setCollisionShape(&collider.shape());
  int flags = object.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                                             btCollisionObject::CF_NO_CONTACT_RESPONSE);
  flags |= collider.attached_ ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  if (collider.isTrigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  object.setCollisionFlags(flags);
  object.forceActivationState(collider.attached_ ? DISABLE_DEACTIVATION : ACTIVE_TAG);
  object.setFriction(collider.friction_);
  object.setRestitution(collider.bounciness_);
  Transform& t = collider.transform();
  collider.syncedPosition_ = t.TransformPoint(collider.center_);
  collider.syncedRotation_ = t.rotation();
  object.setWorldTransform(ToBt(collider.syncedPosition_, collider.syncedRotation_));
  world_->addCollisionObject(&object);
  collider.placementStale_ = false;
}

void PhysicsWorld::RebuildJoint(HingeJoint& joint) {
  Rigidbody* a = joint.sceneObject().GetComponent<Rigidbody>();
  if (!a || !a->inWorld_) {
    if (!joint.warned_) {
      log::Warning(Format("HingeJoint on '{0}': needs an enabled Rigidbody on the same object", joint.sceneObject().name()));
      joint.warned_ = true;
    }
    return;
  }
  Rigidbody* b = joint.connectedBody_.get();
  if (b && !b->inWorld_) return;  // waits for the connected body to join
  Vec3 pivot = joint.transform().TransformPoint(joint.anchor_);
  Vec3 axis = glm::length(joint.axis_) > 0 ? glm::normalize(joint.transform().TransformDirection(joint.axis_)) : Vec3(1, 0, 0);
  const btTransform& ta = a->body_->getWorldTransform();
  btVector3 pivotA = ta.invXform(ToBt(pivot));
  btVector3 axisA = ta.getBasis().transpose() * ToBt(axis);
  if (b) {
    const btTransform& tb = b->body_->getWorldTransform();
    joint.constraint_ = std::make_unique<btHingeConstraint>(*a->body_, *b->body_, pivotA, tb.invXform(ToBt(pivot)), axisA,
                                                           tb.getBasis().transpose() * ToBt(axis));
  } else {
    joint.constraint_ = std::make_unique<btHingeConstraint>(*a->body_, pivotA, axisA);
  }
  world_->addConstraint(joint.constraint_.get(), true);
  joint.bodyA_ = a;
  joint.bodyB_ = b;
  joint.stale_ = false;
  joint.warned_ = false;
  joint.ApplyMotor(false);
}

// ---- stepping -----------------------------------------------------------------------------------

void PhysicsWorld::Step(float seconds) {
  for (Collider* collider : colliders_) {
    if (collider->transform().parent() != collider->parentSeen_) dirty_ = true;
  }
  UpdateStructure();
  SyncIn(seconds);
  busy_ = true;
  world_->stepSimulation(seconds, 0, seconds);
  busy_ = false;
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
      rb.setWorldTransform(ToBt(position, rotation) * body->comOffset());
      continue;
    }
    Vec3 position = t.position();
    Quat rotation = t.rotation();
    if (!Near(position, body->syncedPosition_) || !Near(rotation, body->syncedRotation_)) {
      btTransform pose = ToBt(position, rotation) * body->comOffset();
      rb.setWorldTransform(pose);
      rb.setInterpolationWorldTransform(pose);
      rb.activate(true);
      body->syncedPosition_ = position;
      body->syncedRotation_ = rotation;
    }
    if (body->pendingAcceleration_ != Vec3(0)) {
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
      joint->ApplyMotor(target >= 0 ? v >= target : v <= target);
    }
  }
}

void PhysicsWorld::SyncOut() {
  for (Rigidbody* body : bodies_) {
    Transform& t = body->transform();
    if (body->isKinematic_) {
      if (!body->hasMovePosition_ && !body->hasMoveRotation_) continue;
      t.SetPositionAndRotation(body->hasMovePosition_ ? body->movePosition_ : t.position(),
                               body->hasMoveRotation_ ? body->moveRotation_ : t.rotation());
      body->hasMovePosition_ = body->hasMoveRotation_ = false;
      continue;
    }
    const btRigidBody& rb = *body->body_;
    if (!rb.isActive()) continue;
    btTransform pose = rb.getWorldTransform() * body->comOffset().inverse();
    Vec3 position = FromBt(pose.getOrigin());
    Quat rotation = FromBt(pose.getRotation());
    t.SetPositionAndRotation(position, rotation);
    body->syncedPosition_ = position;
    body->syncedRotation_ = rotation;
  }
}

// ---- contacts -----------------------------------------------------------------------------------

bool PhysicsWorld::ShouldPair(const btCollisionObject& a, const btCollisionObject& b) const {
  struct Side {
    int layer;
    bool moves;
    bool trigger;
    const Rigidbody* body;
  };
  auto side = [](const btCollisionObject& object, Side& out) {
    const void* owner = object.getUserPointer();
    if (!owner) return false;
    if (object.getUserIndex() == kBodyObject) {
      auto* body = static_cast<const Rigidbody*>(owner);
      out = {body->sceneObject().layer(), true, false, body};
    } else {
      auto* collider = static_cast<const Collider*>(owner);
      out = {collider->sceneObject().layer(), collider->attached_ != nullptr, collider->isTrigger_, collider->attached_};
    }
    return true;
  };
  Side sa, sb;
  if (!side(a, sa) || !side(b, sb)) return false;
  if (sa.body && sa.body == sb.body) return false;  // one body's own parts
  if (!layers_.Collide(sa.layer, sb.layer)) return false;
  if (sa.trigger || sb.trigger) return sa.moves || sb.moves;
  // Solid pairs need a dynamic side: kinematic and static geometry never meet.
  return !a.isStaticOrKinematicObject() || !b.isStaticOrKinematicObject();
}

Collider* PhysicsWorld::ColliderOf(const btCollisionObject& object, int child) {
  if (!object.getUserPointer()) return nullptr;
  const btCollisionShape* shape = object.getCollisionShape();
  if (shape->isCompound()) {
    auto* compound = static_cast<const btCompoundShape*>(shape);
    if (child < 0 || child >= compound->getNumChildShapes()) return nullptr;
    shape = compound->getChildShape(child);
  }
  return static_cast<Collider*>(shape->getUserPointer());
}

void PhysicsWorld::CollectContacts() {
  scratch_.clear();
  int count = dispatcher_->getNumManifolds();
  for (int i = 0; i < count; ++i) {
    const btPersistentManifold* manifold = dispatcher_->getManifoldByIndexInternal(i);
    if (manifold->getNumContacts() == 0) continue;
    const btManifoldPoint& point = manifold->getContactPoint(0);
    Collider* a = ColliderOf(*manifold->getBody0(), point.m_index0);
    Collider* b = ColliderOf(*manifold->getBody1(), point.m_index1);
    if (!a || !b || a == b) continue;
    Vec3 normal = FromBt(point.m_normalWorldOnB);  // from b toward a
    if (a->id_ > b->id_) {
      std::swap(a, b);
      normal = -normal;
    }
    scratch_.push_back({PairKey(a->id_, b->id_), a, b, FromBt(point.getPositionWorldOnB()), normal, a->isTrigger_ || b->isTrigger_});
  }
  std::sort(scratch_.begin(), scratch_.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });
  scratch_.erase(std::unique(scratch_.begin(), scratch_.end(), [](const Pair& x, const Pair& y) { return x.key == y.key; }),
                 scratch_.end());

  // Pairs new since the last step entered, pairs gone exited, trigger pairs in both stay.
  auto enter = [&](const Pair& p) {
    auto& handles = touching_[p.key] = {HandleOf(*p.a), HandleOf(*p.b)};
    events_.push_back({p.trigger ? kTriggerEnter : kCollisionEnter, handles.first, handles.second, p.point, p.normal});
  };
  auto exit = [&](const Pair& p) {
    auto it = touching_.find(p.key);
    if (it == touching_.end()) return;
    events_.push_back({p.trigger ? kTriggerExit : kCollisionExit, it->second.first, it->second.second, Vec3(0), Vec3(0)});
    touching_.erase(it);
  };
  size_t i = 0, j = 0;
  while (i < scratch_.size() || j < pairs_.size()) {
    if (j == pairs_.size() || (i < scratch_.size() && scratch_[i].key < pairs_[j].key)) {
      enter(scratch_[i++]);
    } else if (i == scratch_.size() || pairs_[j].key < scratch_[i].key) {
      exit(pairs_[j++]);
    } else {
      const Pair& p = scratch_[i];
      if (p.trigger) {
        auto it = touching_.find(p.key);
        if (it != touching_.end()) events_.push_back({kTriggerStay, it->second.first, it->second.second, p.point, p.normal});
      }
      ++i;
      ++j;
    }
  }
  std::swap(pairs_, scratch_);
}

void PhysicsWorld::SendContacts() {
  if (!events_.empty()) {
    busy_ = true;
    std::vector<ContactEvent> events = std::move(events_);
    events_.clear();
    for (const ContactEvent& e : events) {
      Collider* a = e.a.get();
      Collider* b = e.b.get();
      if (a && b) Deliver(*a, *b, e.kind, e.point, e.normal);
      a = e.a.get();  // the first calls may have destroyed either side
      b = e.b.get();
      if (a && b) Deliver(*b, *a, e.kind, e.point, -e.normal);
    }
    busy_ = false;
  }
  // What the calls removed leaves the simulation now; what they added joins.
  UpdateStructure();
}

void PhysicsWorld::Deliver(Collider& self, Collider& other, int kind, const Vec3& point, const Vec3& normal) {
  SceneObject* targets[2] = {&self.sceneObject(), nullptr};
  if (Rigidbody* body = self.attachedRigidbody(); body && &body->sceneObject() != targets[0]) targets[1] = &body->sceneObject();
  std::vector<Handle<Component>> listeners;
  for (SceneObject* target : targets) {
    if (!target) continue;
    for (const auto& component : target->components()) {
      if (component->isActiveAndEnabled() && dynamic_cast<ICollisionListener*>(component.get())) {
        listeners.push_back(component->handle());
      }
    }
  }
  Handle<Collider> otherHandle = HandleOf(other);
  for (const Handle<Component>& handle : listeners) {
    Component* component = handle.get();
    Collider* o = otherHandle.get();
    if (!component || !o || !component->isActiveAndEnabled()) continue;
    auto* listener = dynamic_cast<ICollisionListener*>(component);
    switch (kind) {
      case kTriggerEnter: listener->OnTriggerEnter(*o); break;
      case kTriggerStay: listener->OnTriggerStay(*o); break;
      case kTriggerExit: listener->OnTriggerExit(*o); break;
      case kCollisionEnter: listener->OnCollisionEnter(Collision{*o, o->attachedRigidbody(), point, normal}); break;
      case kCollisionExit: listener->OnCollisionExit(Collision{*o, o->attachedRigidbody(), point, normal}); break;
    }
  }
}

// ---- ray casts ----------------------------------------------------------------------------------

void PhysicsWorld::Cast(const Vec3& origin, const Vec3& direction, float maxDistance, RayCallback& callback) {
  UpdateStructure();
  float length = glm::length(direction);
  if (!(length > 0) || !(maxDistance > 0)) return;
  float distance = std::min(maxDistance, kMaxRayDistance);
  callback.m_closestHitFraction = 1;
  callback.from = ToBt(origin);
  callback.to = ToBt(origin + direction * (distance / length));
  world_->rayTest(callback.from, callback.to, callback);
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask mask,
                                                QueryTriggers triggers) {
  RayCallback callback(mask, triggers, false);
  Cast(origin, direction, maxDistance, callback);
  if (!callback.nearest.collider) return std::nullopt;
  float distance = std::min(maxDistance, kMaxRayDistance) * callback.nearest.fraction;
  Collider& c = *callback.nearest.collider;
  Rigidbody* body = c.attached_;
  return RaycastHit{HandleOf(c), body ? HandleOf(*body) : Handle<Rigidbody>(), origin + glm::normalize(direction) * distance,
                    callback.nearest.normal, distance};
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask mask,
                                                 QueryTriggers triggers) {
  RayCallback callback(mask, triggers, true);
  Cast(origin, direction, maxDistance, callback);
  std::sort(callback.hits.begin(), callback.hits.end(), [](const auto& x, const auto& y) { return x.fraction < y.fraction; });
  std::vector<RaycastHit> hits;
  float length = std::min(maxDistance, kMaxRayDistance);
  for (const auto& h : callback.hits) {
    Rigidbody* body = h.collider->attached_;
    hits.push_back({HandleOf(*h.collider), body ? HandleOf(*body) : Handle<Rigidbody>(),
                    origin + glm::normalize(direction) * (length * h.fraction), h.normal, length * h.fraction});
  }
  return hits;
}

}  // namespace pv::physics
