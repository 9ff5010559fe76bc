// How the world builds its simulation objects from the enabled components.
#include "platform/physics/physics_world.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/engine/format.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_object.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/collider.h"
#include "platform/physics/hinge_joint.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/world_parts.h"

namespace pv::physics {

namespace {

// A root has depth 0 and its child 1.
int Depth(const Transform& transform) {
  int depth = 0;
  for (const Transform* p = transform.parent(); p; p = p->parent()) ++depth;
  return depth;
}

}  // namespace

// Brings the simulation in line with the components: colliders choose their body, affected hinges
// come down, dirty bodies are rebuilt, and hinges go up again. The order matters, as each stage
// marks work for the next. While busy it leaves dirty_ set, so a later call does the work.
void PhysicsWorld::UpdateStructure() {
  if (busy_ || !dirty_) return;
  // Cleared before the work, so a change marked while it runs is kept for the next call.
  dirty_ = false;
  bool membership = std::exchange(membershipDirty_, false);

  // Which body each collider moves with (looked up again only when the membership may have
  // changed); solid colliders with a body become part of its shape.
  for (Collider* collider : colliders_) {
    if (membership) {
      Rigidbody* attached = collider->attachedRigidbody();
      // A trigger keeps its body in attached_ but never becomes a member, so it stays a separate
      // object that moves with the body without adding to its shape or mass.
      Rigidbody* member = attached && collider->joinsBodies() && !collider->isTrigger_ ? attached : nullptr;
      collider->attached_ = attached;
      collider->parentSeen_ = collider->transform().parent();
      if (member != collider->member_) {
        // The body being left must drop the collider's shape. The new one is marked through
        // placementStale_ just below, and both are rebuilt later in this same pass.
        if (collider->member_) collider->member_->dirty_ = true;
        collider->member_ = member;
        collider->placementStale_ = true;
      }
    }
    Rigidbody* member = collider->member_;
    if (member) {
      if (collider->placementStale_ || collider->shapeStale_) member->dirty_ = true;
      // The collider is now part of a body's shape; keeping its standalone object would put it in
      // the simulation twice.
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
      // RebuildJoint clears this only when it succeeds, so a hinge still waiting for a body is
      // tried again in each later pass.
      joint->stale_ = true;
    }
  }
  for (Rigidbody* body : bodies_) {
    // Refreshed for clean bodies too, since moving an object in the hierarchy changes its depth
    // without changing its shape.
    body->depth_ = Depth(body->transform());
    if (body->dirty_) RebuildBody(*body);
  }
  for (HingeJoint* joint : joints_) {
    if (joint->stale_) RebuildJoint(*joint);
  }
  // Parents come before children, so depths 2, 0, 1 become 0, 1, 2. The stable sort keeps the
  // order of bodies at equal depth.
  std::stable_sort(bodies_.begin(), bodies_.end(), [](const Rigidbody* a, const Rigidbody* b) { return a->depth_ < b->depth_; });
  FreeRetired();
}

// Takes the body out of the world, gives it a shape, mass and pose, and adds it again. It has to
// be out meanwhile because Bullet chooses the collision group and applies gravity when a body is
// added.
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
  // Holds the former compound until the function ends, as the Bullet body still points to it until
  // setCollisionShape.
  std::unique_ptr<btCollisionShape> oldShape = std::move(body.ownShape_);
  btCollisionShape* shape = body.empty_.get();
  float mass = std::max(body.mass_, Rigidbody::kMinimumMass);  // content may set any value
  btVector3 inertia(mass / 6, mass / 6, mass / 6);  // a unit cube's, for a body without shape
  body.comPosition_ = Vec3(0);
  body.comRotation_ = math::Identity();
  body.hasChildColliders_ = false;
  // A lone centred collider on the body's own object needs no compound: its shape is used directly
  // and the centre of mass stays at the object's origin.
  if (members.size() == 1 && &members[0]->sceneObject() == &body.sceneObject() && members[0]->center_ == Vec3(0)) {
    shape = &members[0]->shape();
    shape->calculateLocalInertia(mass, inertia);
  } else if (!members.empty()) {
    // The argument turns on the compound's bounds tree, used here only above 8 colliders.
    auto compound = std::make_unique<btCompoundShape>(members.size() > 8);
    Quat toLocal = glm::inverse(rotation);
    std::vector<btScalar> masses;
    float volume = 0;
    for (Collider* collider : members) {
      Transform& t = collider->transform();
      // TransformPoint has already applied scale, so only the body's position and rotation are
      // undone: an unrotated body at x 10 with a collider centred at x 12 gives an offset of 2.
      Vec3 offset = toLocal * (t.TransformPoint(collider->center_) - position);
      compound->addChildShape(ToBt(offset, toLocal * t.rotation()), &collider->shape());
      float v = collider->Volume(glm::abs(t.lossyScale()));
      masses.push_back(v);
      volume += v;
      if (&collider->sceneObject() != &body.sceneObject()) body.hasChildColliders_ = true;
    }
    // Mass is shared by volume: a mass of 6 over volumes 1 and 2 gives 2 and 4. If the volumes add
    // up to zero each collider gets an equal share, which avoids dividing by zero.
    for (btScalar& m : masses) m = volume > 0 ? mass * m / volume : mass / btScalar(masses.size());
    btTransform principal;
    compound->calculatePrincipalAxisTransform(masses.data(), principal, inertia);
    // Bullet takes a body's origin as its centre of mass and its axes as the principal ones, so
    // the children are moved into that frame. Two equal spheres at x 0 and 2 have their centre at
    // 1 and end up at -1 and 1. The shift is kept in comPosition_ and comRotation_ so poses can be
    // converted.
    btTransform toPrincipal = principal.inverse();
    for (int i = 0; i < compound->getNumChildShapes(); ++i) {
      // Passing false puts off the bounds, which are computed once after the loop.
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
  // This must follow setMassProps, because a mass of zero makes Bullet set the static flag. A
  // kinematic body needs that replaced by the kinematic one.
  int flags = rb.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
  rb.setCollisionFlags(flags | (body.isKinematic_ ? btCollisionObject::CF_KINEMATIC_OBJECT : 0));
  rb.updateInertiaTensor();
  // A Bullet body has a single friction and bounciness, so the first member in colliders_ order
  // decides for the whole body.
  rb.setFriction(members.empty() ? 0.6f : members[0]->friction_);
  rb.setRestitution(members.empty() ? 0 : members[0]->bounciness_);
  body.ApplySettings();

  btTransform pose = ToBt(position, rotation) * body.comOffset();
  rb.setWorldTransform(pose);
  rb.setInterpolationWorldTransform(pose);
  body.syncedPosition_ = position;
  body.syncedRotation_ = rotation;
  world_->addRigidBody(&rb);
  // Has to come after addRigidBody, which gives the body the world's gravity.
  if (!body.useGravity_) rb.setGravity(btVector3(0, 0, 0));
  rb.activate(true);
  body.inWorld_ = true;
  body.dirty_ = false;
}

// Serves triggers and solid colliders without a body. Removing and adding the object gives it a
// new broadphase proxy, so ShouldPair is asked again with its current layer, trigger state and
// body.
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
  // The old flags are cleared first; otherwise a collider that stopped being a trigger would still
  // let things through.
  int flags = object.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                                             btCollisionObject::CF_NO_CONTACT_RESPONSE);
  flags |= collider.attached_ ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  if (collider.isTrigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  object.setCollisionFlags(flags);
  // A collider that follows a body must not fall asleep. The forced call is needed to go back,
  // since setActivationState won't leave DISABLE_DEACTIVATION.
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

// Each early return leaves stale_ set, so the hinge is tried again in a later pass. Both bodies
// must already be in the world, which is why hinges are built after bodies.
void PhysicsWorld::RebuildJoint(HingeJoint& joint) {
  Rigidbody* a = joint.sceneObject().GetComponent<Rigidbody>();
  if (!a || !a->inWorld_) {
    // Warns once, not on every retry; a successful build allows the warning again.
    if (!joint.warned_) {
      log::Warning(Format("HingeJoint on '{0}': needs an enabled Rigidbody on the same object", joint.sceneObject().name()));
      joint.warned_ = true;
    }
    return;
  }
  Rigidbody* b = joint.connectedBody_.get();
  if (b && !b->inWorld_) return;  // waits for the connected body to join
  Vec3 pivot = joint.transform().TransformPoint(joint.anchor_);
  // A zero axis can't be normalized, so the world's x axis stands in.
  Vec3 axis = glm::length(joint.axis_) > 0 ? glm::normalize(joint.transform().TransformDirection(joint.axis_)) : Vec3(1, 0, 0);
  // The bodies' poses from their transforms: a body whose transform was just set is teleported
  // there right after this update, and the hinge must hold the pose it will have.
  auto pose = [](Rigidbody& body) { return ToBt(body.transform().position(), body.transform().rotation()) * body.comOffset(); };
  const btTransform ta = pose(*a);
  // Bullet wants the pivot and axis in each body's centre of mass frame: with that centre at x 3
  // and no rotation, a pivot at x 5 becomes 2. For the axis, the transpose of a rotation is its
  // inverse.
  btVector3 pivotA = ta.invXform(ToBt(pivot));
  btVector3 axisA = ta.getBasis().transpose() * ToBt(axis);
  if (b) {
    const btTransform tb = pose(*b);
    joint.constraint_ = std::make_unique<btHingeConstraint>(*a->body_, *b->body_, pivotA, tb.invXform(ToBt(pivot)), axisA,
                                                           tb.getBasis().transpose() * ToBt(axis));
  } else {
    // Without a connected body the hinge holds the body to a fixed point in the world.
    joint.constraint_ = std::make_unique<btHingeConstraint>(*a->body_, pivotA, axisA);
  }
  // The true stops the two linked bodies from colliding with each other.
  world_->addConstraint(joint.constraint_.get(), true);
  joint.bodyA_ = a;
  joint.bodyB_ = b;
  joint.stale_ = false;
  joint.warned_ = false;
  joint.ApplyMotor(false);
}

}  // namespace pv::physics
