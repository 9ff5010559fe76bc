/*
 * Local position, rotation and scale are the stored truth; the world matrix is a cache rebuilt on
 * demand. Setters mark the transform and its descendants dirty, and reading a matrix cleans the
 * ancestors first. World-space setters convert into the parent's space and go through the local
 * setters. Hierarchy changes are handed to the owning object, which holds the ownership, while
 * sibling order lives in the transform lists alone.
 */
#include "platform/engine/transform.h"

#include <algorithm>
#include <stdexcept>

#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"

namespace pv {

void Transform::MarkDirty() {
  if (worldDirty_) return;  // descendants of a dirty transform are dirty already
  worldDirty_ = true;
  for (Transform* child : children_) child->MarkDirty();
}

void Transform::SetLocalPosition(const Vec3& position) {
  localPosition_ = position;
  // Clearing the flag first keeps MarkDirty from returning early, so the walk always reaches the
  // children. The other setters and SetParent do the same.
  worldDirty_ = false;
  MarkDirty();
}

void Transform::SetLocalRotation(const Quat& rotation) {
  localRotation_ = glm::normalize(rotation);
  worldDirty_ = false;
  MarkDirty();
}

void Transform::SetLocalScale(const Vec3& scale) {
  localScale_ = scale;
  worldDirty_ = false;
  MarkDirty();
}

void Transform::SetLocalPositionAndRotation(const Vec3& position, const Quat& rotation) {
  localPosition_ = position;
  localRotation_ = glm::normalize(rotation);
  worldDirty_ = false;
  MarkDirty();
}

const Mat4& Transform::localToWorldMatrix() const {
  if (worldDirty_) {
    Mat4 local = math::Trs(localPosition_, localRotation_, localScale_);
    // The parent's matrix stands on the left, so the local transform applies first. With a parent
    // at x = 10 and scale 2, a child at local x = 1 lands at 10 + 2 * 1 = 12.
    world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
    worldDirty_ = false;
  }
  return world_;
}

Vec3 Transform::position() const { return Vec3(localToWorldMatrix()[3]); }

Quat Transform::rotation() const {
  Quat q = localRotation_;
  // Multiplies the stored rotations up to the root, not read from the matrix, where scale is mixed
  // in.
  for (Transform* p = parent_; p; p = p->parent_) q = p->localRotation_ * q;
  return q;
}

Vec3 Transform::lossyScale() const {
  const Mat4& m = localToWorldMatrix();
  // The lengths of the matrix axes carry no sign, so a scale of -1 reads as 1.
  return {glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))};
}

void Transform::SetPosition(const Vec3& position) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(const Quat& rotation) {
  SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * rotation : rotation);
}

void Transform::SetPositionAndRotation(const Vec3& position, const Quat& rotation) {
  SetPosition(position);
  SetRotation(rotation);
}

Vec3 Transform::TransformPoint(const Vec3& local) const { return Vec3(localToWorldMatrix() * Vec4(local, 1)); }

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
  return Vec3(glm::inverse(localToWorldMatrix()) * Vec4(world, 1));
}

void Transform::Translate(const Vec3& delta, bool inWorldSpace) {
  if (inWorldSpace) {
    SetPosition(position() + delta);
  } else {
    SetPosition(position() + TransformDirection(delta));
  }
}

void Transform::Rotate(const Vec3& degrees, bool inWorldSpace) {
  Quat delta = math::Euler(degrees);
  if (inWorldSpace) {
    // Multiplying on the left turns about the world axes; on the right, as below, about the
    // object's own.
    SetRotation(delta * rotation());
  } else {
    SetLocalRotation(localRotation_ * delta);
  }
}

void Transform::LookAt(const Vec3& worldTarget, const Vec3& worldUp) {
  Vec3 direction = worldTarget - position();
  // A target at this position gives no direction, so the rotation stays as it is.
  if (glm::length(direction) > 1e-6f) SetRotation(math::LookRotation(direction, worldUp));
}

std::vector<Transform*>* Transform::SiblingList() const {
  if (parent_) return &parent_->children_;
  Scene* scene = owner_.scene();
  return scene ? &scene->rootTransforms_ : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // Walks up from the new parent; meeting this transform there would close a loop that the upward
  // walks never leave.
  for (Transform* p = parent; p; p = p->parent_) {
    if (p == this) throw std::logic_error("Transform::SetParent(): a transform cannot become its own descendant");
  }
  // Must be read before the move, because afterwards these would be computed through the new
  // parent.
  Vec3 worldPosition = position();
  Quat worldRotation = rotation();
  Vec3 worldScale = lossyScale();

  Scene* targetScene = parent ? parent->owner_.scene() : owner_.scene();
  owner_.MoveUnder(parent ? &parent->owner_ : nullptr, targetScene);

  if (worldPositionStays) {
    Vec3 parentScale = parent_ ? parent_->lossyScale() : Vec3(1);
    localPosition_ = parent_ ? parent_->InverseTransformPoint(worldPosition) : worldPosition;
    localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * worldRotation) : worldRotation;
    // World scale 2 under a parent of scale 4 gives 2 / 4 = 0.5. The lower bound avoids dividing
    // by zero under a flattened parent.
    localScale_ = worldScale / glm::max(parentScale, Vec3(1e-6f));
  }
  worldDirty_ = false;
  MarkDirty();
}

int Transform::GetSiblingIndex() const {
  const std::vector<Transform*>* siblings = SiblingList();
  if (!siblings) return 0;
  auto it = std::find(siblings->begin(), siblings->end(), this);
  return int(it - siblings->begin());
}

void Transform::SetSiblingIndex(int index) {
  std::vector<Transform*>* siblings = SiblingList();
  if (!siblings) return;
  siblings->erase(std::find(siblings->begin(), siblings->end(), this));
  // The range is taken after removal. In A, B, C, moving A to 2 leaves B, C and inserts at the
  // end: B, C, A. SetAsLastSibling passes 3, which is clamped to the same 2.
  index = std::clamp(index, 0, int(siblings->size()));
  siblings->insert(siblings->begin() + index, this);
}

void Transform::SetAsLastSibling() {
  std::vector<Transform*>* siblings = SiblingList();
  if (siblings) SetSiblingIndex(int(siblings->size()));
}

// An empty path returns this transform, and empty parts are skipped, so "a//b" equals "a/b". The
// first child with a matching name is taken at each level, without trying a later namesake if the
// rest fails.
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty() && current) {
    size_t slash = path.find('/');
    std::string_view name = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (name.empty()) continue;
    const Transform* next = nullptr;
    for (Transform* child : current->children_) {
      if (child->owner_.name() == name) {
        next = child;
        break;
      }
    }
    current = next;
  }
  return const_cast<Transform*>(current);
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* p = this; p; p = p->parent_) {
    if (p == &other) return true;
  }
  return false;
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

}  // namespace pv
