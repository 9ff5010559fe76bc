#include "platform/physics/collider.h"

#include <btBulletCollisionCommon.h>

#include "platform/engine/scene_object.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace pv::physics {

Collider::Collider() = default;

Collider::~Collider() {
  if (world_) world_->Remove(*this);
}

void Collider::OnEnable() { Attach(engine()).Add(*this); }

void Collider::OnDisable() {
  if (world_) world_->Remove(*this);
}

void Collider::SetCenter(const Vec3& center) {
  center_ = center;
  placementStale_ = true;
  if (world_) world_->MarkDirty();
}

void Collider::SetTrigger(bool trigger) {
  if (isTrigger_ == trigger) return;
  // Leaving and joining again ends the pairs of the old kind and starts those of the new one.
  PhysicsWorld* world = world_;
  if (world) world->Remove(*this);
  isTrigger_ = trigger;
  if (world) world->Add(*this);
}

void Collider::SetFriction(float friction) {
  friction_ = friction;
  placementStale_ = true;
  if (world_) world_->MarkDirty();
}

void Collider::SetBounciness(float bounciness) {
  bounciness_ = bounciness;
  placementStale_ = true;
  if (world_) world_->MarkDirty();
}

void Collider::ShapeChanged() {
  shapeStale_ = true;
  if (world_) world_->MarkDirty();
}

Rigidbody* Collider::attachedRigidbody() const {
  for (const SceneObject* o = &sceneObject(); o; o = o->parent()) {
    for (const auto& component : o->components()) {
      auto* body = dynamic_cast<Rigidbody*>(component.get());
      if (body && body->world_) return body;  // enabled: in a world
    }
  }
  return nullptr;
}

btCollisionShape& Collider::shape() {
  if (shapeStale_ || !shape_) {
    // Whatever still uses the old shape is rebuilt in the same structure update.
    if (shape_ && world_) world_->Retire(std::move(shape_));
    shape_ = CreateShape(glm::abs(transform().lossyScale()));
    shape_->setUserPointer(this);
    shapeStale_ = false;
  }
  return *shape_;
}

}  // namespace pv::physics
