/*
 * Holds a body's settings and passes commands to its Bullet body, which exists from construction
 * on, in a world or not. Changes to mass or kinematic state only mark the body for a rebuild,
 * while the other settings take effect at once through ApplySettings. Forces and pose reads call
 * Prepare first so that shape and mass are current. Accelerations and kinematic moves wait in
 * fields until the world's next step picks them up.
 */
#include "platform/physics/rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/scene_object.h"
#include "platform/engine/time.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/physics_world.h"

namespace pv::physics {

namespace {
// Damping per second that takes drag × step of the velocity away each step (the simulation applies
// damping as (1 - d) to the power of the step length).
float StepDamping(float drag) {
  // With drag 1 and a 0.02 s step the loss is 0.02 and the result 1 - 0.98^50, about 0.636;
  // Bullet's power of 0.02 turns that back into 0.98 per step. A loss of 1 or more stops the body
  // outright and keeps the power from taking a negative base.
  double loss = double(drag) * Time::kFixedDeltaTime;
  if (loss >= 1) return 1;
  if (loss <= 0) return 0;
  return float(1 - std::pow(1 - loss, 1 / Time::kFixedDeltaTime));
}

btVector3 Factors(unsigned constraints, unsigned firstBit) {
  // firstBit picks the position or rotation triple. With kFreezeRotationY set and kFreezeRotationX
  // as first bit, the result is (1, 0, 1): no turning about Y.
  auto free = [&](unsigned axis) { return (constraints & (firstBit << axis)) ? 0.f : 1.f; };
  return {free(0), free(1), free(2)};
}
}  // namespace

Rigidbody::Rigidbody() : empty_(std::make_unique<btEmptyShape>()) {
  // The empty shape and the inertia of a solid unit cube (mass / 6 per axis) let setters work
  // before the world supplies a real shape.
  btRigidBody::btRigidBodyConstructionInfo info(mass_, nullptr, empty_.get(), btVector3(mass_ / 6, mass_ / 6, mass_ / 6));
  body_ = std::make_unique<btRigidBody>(info);
  body_->setUserIndex(1);  // a body, for the world's contact and ray code
  body_->setUserPointer(this);
  ApplySettings();
}

Rigidbody::~Rigidbody() {
  // Remove clears world_, so a body disabled before its destruction is not removed twice.
  if (world_) world_->Remove(*this);
}

void Rigidbody::OnEnable() { Attach(engine()).Add(*this); }

void Rigidbody::OnDisable() {
  if (world_) world_->Remove(*this);
}

void Rigidbody::MarkDirty() {
  dirty_ = true;
  if (world_) world_->MarkDirty();
}

void Rigidbody::Prepare() const {
  if (world_) world_->UpdateStructure();
}

btTransform Rigidbody::comOffset() const { return ToBt(comPosition_, comRotation_); }

void Rigidbody::ApplySettings() {
  body_->setDamping(StepDamping(drag_), StepDamping(angularDrag_));
  body_->setLinearFactor(Factors(constraints_, kFreezePositionX));
  body_->setAngularFactor(Factors(constraints_, kFreezeRotationX));
  int flags = body_->getFlags() & ~BT_DISABLE_WORLD_GRAVITY;
  // Without this flag Bullet would hand the world's gravity to the body when it joins, undoing the
  // zero set below.
  body_->setFlags(useGravity_ ? flags : flags | BT_DISABLE_WORLD_GRAVITY);
  if (world_ && useGravity_) body_->setGravity(ToBt(world_->gravity()));
  if (!useGravity_) body_->setGravity(btVector3(0, 0, 0));
  if (isKinematic_ || !canSleep_) {
    // Kinematic bodies stay awake so their moves are followed. The state has to be forced, because
    // Bullet's plain setter refuses to leave DISABLE_DEACTIVATION; the branch below therefore
    // forces it too.
    body_->forceActivationState(DISABLE_DEACTIVATION);
  } else if (body_->getActivationState() == DISABLE_DEACTIVATION) {
    body_->forceActivationState(ACTIVE_TAG);
  }
  body_->activate(true);
}

void Rigidbody::SetMass(float mass) {
  // Bullet treats a mass of 0 as a static body, so 0 and negative values become the minimum.
  mass_ = std::max(mass, kMinimumMass);
  MarkDirty();
}

void Rigidbody::SetDrag(float drag) {
  drag_ = std::max(drag, 0.f);
  ApplySettings();
}

void Rigidbody::SetAngularDrag(float drag) {
  angularDrag_ = std::max(drag, 0.f);
  ApplySettings();
}

void Rigidbody::SetKinematic(bool kinematic) {
  if (isKinematic_ == kinematic) return;
  isKinematic_ = kinematic;
  // A move requested before the switch is dropped, or it would be carried out when the body next
  // turned kinematic.
  hasMovePosition_ = hasMoveRotation_ = false;
  MarkDirty();
}

void Rigidbody::SetUseGravity(bool use) {
  useGravity_ = use;
  ApplySettings();
}

void Rigidbody::SetConstraints(unsigned constraints) {
  constraints_ = constraints & kFreezeAll;
  ApplySettings();
}

void Rigidbody::SetCanSleep(bool canSleep) {
  canSleep_ = canSleep;
  ApplySettings();
}

bool Rigidbody::IsSleeping() const { return body_->getActivationState() == ISLAND_SLEEPING; }

void Rigidbody::WakeUp() { body_->activate(true); }

Vec3 Rigidbody::velocity() const { return FromBt(body_->getLinearVelocity()); }

void Rigidbody::SetVelocity(const Vec3& velocity) {
  body_->setLinearVelocity(ToBt(velocity));
  body_->activate(true);
}

Vec3 Rigidbody::angularVelocity() const { return FromBt(body_->getAngularVelocity()); }

void Rigidbody::SetAngularVelocity(const Vec3& velocity) {
  body_->setAngularVelocity(ToBt(velocity));
  body_->activate(true);
}

Vec3 Rigidbody::position() const {
  // A pending rebuild can shift the centre of mass, so it must happen before the offset is undone.
  Prepare();
  return FromBt((body_->getWorldTransform() * comOffset().inverse()).getOrigin());
}

Quat Rigidbody::rotation() const {
  Prepare();
  return FromBt((body_->getWorldTransform() * comOffset().inverse()).getRotation());
}

Vec3 Rigidbody::worldCenterOfMass() const {
  Prepare();
  return FromBt(body_->getCenterOfMassPosition());
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
  if (isKinematic_) return;
  Prepare();
  btVector3 f = ToBt(force);
  switch (mode) {
    case ForceMode::Force: body_->applyCentralForce(f); break;
    // Kept until SyncIn, which knows the step length. Several calls before a step add up.
    case ForceMode::Acceleration: pendingAcceleration_ += force; break;
    case ForceMode::Impulse: body_->applyCentralImpulse(f); break;
    // Setting a velocity bypasses Bullet's axis factors, so they are applied by hand to keep
    // frozen axes still.
    case ForceMode::VelocityChange: body_->setLinearVelocity(body_->getLinearVelocity() + f * body_->getLinearFactor()); break;
  }
  body_->activate(true);
}

void Rigidbody::AddRelativeForce(const Vec3& force, ForceMode mode) { AddForce(rotation() * force, mode); }

void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
  if (isKinematic_) return;
  Prepare();
  btVector3 t = ToBt(torque);
  switch (mode) {
    case ForceMode::Force: body_->applyTorque(t); break;
    case ForceMode::Acceleration: pendingAngularAcceleration_ += torque; break;
    case ForceMode::Impulse: body_->applyTorqueImpulse(t); break;
    case ForceMode::VelocityChange: body_->setAngularVelocity(body_->getAngularVelocity() + t * body_->getAngularFactor()); break;
  }
  body_->activate(true);
}

void Rigidbody::AddRelativeTorque(const Vec3& torque, ForceMode mode) { AddTorque(rotation() * torque, mode); }

void Rigidbody::AddExplosionForce(float force, const Vec3& position, float radius, float upwardsModifier, ForceMode mode) {
  if (isKinematic_) return;
  Prepare();
  btVector3 low, high;
  body_->getAabb(low, high);
  // A centre inside the bounds clamps to itself, giving distance 0 and full force. With radius 4
  // and distance 1 the falloff is 0.75.
  Vec3 nearest = glm::clamp(position, FromBt(low), FromBt(high));
  float distance = glm::length(nearest - position);
  if (radius > 0 && distance > radius) return;
  float falloff = radius > 0 ? 1 - distance / radius : 1;
  Vec3 away = worldCenterOfMass() - (position - Vec3(0, upwardsModifier, 0));
  float length = glm::length(away);
  // When the lowered centre coincides with the centre of mass there is no direction to normalise,
  // so the push goes straight up.
  Vec3 direction = length > 1e-6f ? away / length : math::Up();
  AddForce(direction * (force * falloff), mode);
}

void Rigidbody::MovePosition(const Vec3& position) {
  if (!isKinematic_) {
    // The next SyncIn notices the changed transform and teleports the body. A kinematic target
    // waits instead, and a later call before the step replaces it.
    transform().SetPosition(position);
    return;
  }
  movePosition_ = position;
  hasMovePosition_ = true;
}

void Rigidbody::MoveRotation(const Quat& rotation) {
  if (!isKinematic_) {
    transform().SetRotation(rotation);
    return;
  }
  // Normalised here because SyncIn and SyncOut use the stored value as it is.
  moveRotation_ = glm::normalize(rotation);
  hasMoveRotation_ = true;
}

}  // namespace pv::physics
