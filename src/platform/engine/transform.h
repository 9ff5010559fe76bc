// Position, rotation and scale of a scene object, local to its parent and in the world.
// The hierarchy itself (parent, children, sibling order) lives here too; the scene object that
// owns this transform owns its children.
#pragma once

#include <string_view>
#include <vector>

#include "platform/engine/math.h"

namespace pv {

class SceneObject;

class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject& sceneObject() const { return owner_; }

  // Local values, relative to the parent.
  const Vec3& localPosition() const { return localPosition_; }
  const Quat& localRotation() const { return localRotation_; }
  const Vec3& localScale() const { return localScale_; }
  Vec3 localEulerAngles() const { return math::ToEuler(localRotation_); }
  void SetLocalPosition(const Vec3& position);
  void SetLocalRotation(const Quat& rotation);
  void SetLocalScale(const Vec3& scale);
  void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(math::Euler(degrees)); }
  void SetLocalPositionAndRotation(const Vec3& position, const Quat& rotation);

  // World values.
  Vec3 position() const;
  Quat rotation() const;
  Vec3 eulerAngles() const { return math::ToEuler(rotation()); }
  // Scale of the world matrix along each local axis (ignores skew).
  Vec3 lossyScale() const;
  void SetPosition(const Vec3& position);
  void SetRotation(const Quat& rotation);
  void SetEulerAngles(const Vec3& degrees) { SetRotation(math::Euler(degrees)); }
  void SetPositionAndRotation(const Vec3& position, const Quat& rotation);

  Vec3 forward() const { return rotation() * math::Forward(); }
  Vec3 right() const { return rotation() * math::Right(); }
  Vec3 up() const { return rotation() * math::Up(); }

  const Mat4& localToWorldMatrix() const;
  Mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }
  Vec3 TransformPoint(const Vec3& local) const;
  Vec3 InverseTransformPoint(const Vec3& world) const;
  Vec3 TransformDirection(const Vec3& local) const { return rotation() * local; }
  Vec3 InverseTransformDirection(const Vec3& world) const { return glm::inverse(rotation()) * world; }

  void Translate(const Vec3& delta, bool inWorldSpace = false);
  // Rotates by Euler angles in degrees, in local space unless asked otherwise.
  void Rotate(const Vec3& degrees, bool inWorldSpace = false);
  void LookAt(const Vec3& worldTarget, const Vec3& worldUp = math::Up());

  // Hierarchy.
  Transform* parent() const { return parent_; }
  // Moves this transform under `parent` (nullptr: to the scene root of the parent's scene or its own).
  // With worldPositionStays the world pose is kept; otherwise the local values are kept.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return int(children_.size()); }
  Transform& GetChild(int index) const { return *children_.at(size_t(index)); }
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  // Finds a descendant by a slash-separated path of names ("Body/Fork"); nullptr if none.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& other) const;
  Transform& root();

 private:
  friend class SceneObject;
  friend class Scene;
  friend class Engine;
  void MarkDirty();
  std::vector<Transform*>* SiblingList() const;

  SceneObject& owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 localPosition_{0, 0, 0};
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1, 1, 1};
  mutable Mat4 world_{1};
  mutable bool worldDirty_ = true;
};

}  // namespace pv
