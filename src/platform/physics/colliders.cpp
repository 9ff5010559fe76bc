/*
 * Turns the local sizes of each collider into a Bullet shape and a matching volume. Setters store
 * the value and call ShapeChanged(), so a shape is rebuilt only when it is next asked for, with
 * the scale of that moment. CreateShape() and Volume() repeat the same scaling and have to change
 * together, or mass would be shared out by the wrong sizes. Negative sizes count as positive,
 * while the scale is expected to be non-negative already, as Collider::shape() passes it.
 */
#include "platform/physics/colliders.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

#include "platform/engine/format.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_object.h"
#include "platform/physics/bullet_math.h"

namespace pv::physics {

namespace {
constexpr float kPi = math::kPi;
}  // namespace

void BoxCollider::SetSize(const Vec3& size) {
  size_ = size;
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const Vec3& scale) const {
  // Bullet takes half extents: a size of 2 under scale 3 gives 3.
  return std::make_unique<btBoxShape>(ToBt(glm::abs(size_) * scale * 0.5f));
}

float BoxCollider::Volume(const Vec3& scale) const {
  Vec3 s = glm::abs(size_) * scale;
  return s.x * s.y * s.z;
}

void SphereCollider::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const Vec3& scale) const {
  // A sphere can't stretch, so the largest scale wins: radius 0.5 under (1, 2, 3) becomes 1.5.
  return std::make_unique<btSphereShape>(std::abs(radius_) * std::max({scale.x, scale.y, scale.z}));
}

float SphereCollider::Volume(const Vec3& scale) const {
  float r = std::abs(radius_) * std::max({scale.x, scale.y, scale.z});
  return 4.f / 3.f * kPi * r * r * r;
}

void AxialCollider::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

void AxialCollider::SetHeight(float height) {
  height_ = height;
  ShapeChanged();
}

void AxialCollider::SetDirection(Axis direction) {
  direction_ = direction;
  ShapeChanged();
}

// The remainders pick the two axes other than the shape's own. For direction Y, radius 0.5, height
// 2 and scale (1, 1, 3), the radius becomes 0.5 * max(3, 1) = 1.5 and the length stays 2.
AxialCollider::Extent AxialCollider::Scaled(const Vec3& scale) const {
  int a = int(direction_);
  float across = std::max(scale[(a + 1) % 3], scale[(a + 2) % 3]);
  return {std::abs(radius_) * across, std::abs(height_) * scale[a]};
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const Vec3& scale) const {
  Extent r = Scaled(scale);
  // Bullet wants the height without the caps. Length 2 with radius 1.5 would give -1, so it is
  // held at 0 and the capsule becomes a sphere.
  float middle = std::max(r.length - 2 * r.radius, 0.f);  // the part between the two caps
  switch (direction()) {
    case Axis::X: return std::make_unique<btCapsuleShapeX>(r.radius, middle);
    case Axis::Y: return std::make_unique<btCapsuleShape>(r.radius, middle);
    case Axis::Z: return std::make_unique<btCapsuleShapeZ>(r.radius, middle);
  }
  return nullptr;
}

float CapsuleCollider::Volume(const Vec3& scale) const {
  Extent r = Scaled(scale);
  float middle = std::max(r.length - 2 * r.radius, 0.f);
  // Cylinder plus the two caps, which together make one sphere, with the common factor taken out.
  return kPi * r.radius * r.radius * (middle + 4.f / 3.f * r.radius);
}

std::unique_ptr<btCollisionShape> CylinderCollider::CreateShape(const Vec3& scale) const {
  Extent r = Scaled(scale);
  Vec3 half(r.radius);
  half[int(direction())] = r.length / 2;
  switch (direction()) {
    case Axis::X: return std::make_unique<btCylinderShapeX>(ToBt(half));
    case Axis::Y: return std::make_unique<btCylinderShape>(ToBt(half));
    case Axis::Z: return std::make_unique<btCylinderShapeZ>(ToBt(half));
  }
  return nullptr;
}

float CylinderCollider::Volume(const Vec3& scale) const {
  Extent r = Scaled(scale);
  return kPi * r.radius * r.radius * r.length;
}

namespace {
// A triangle-mesh shape that owns its triangles.
class MeshShape : public btBvhTriangleMeshShape {
 public:
  // The Bullet base class keeps only a pointer to the triangles, so they must live as long as the
  // shape.
  explicit MeshShape(std::unique_ptr<btTriangleMesh> mesh) : btBvhTriangleMeshShape(mesh.get(), true), mesh_(std::move(mesh)) {}

 private:
  std::unique_ptr<btTriangleMesh> mesh_;
};
}  // namespace

MeshCollider::MeshCollider() = default;
MeshCollider::~MeshCollider() = default;

// Indices are not checked here but when the shape is built.
void MeshCollider::SetMesh(std::vector<Vec3> vertices, std::vector<int> indices) {
  vertices_ = std::move(vertices);
  indices_ = std::move(indices);
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(const Vec3& scale) const {
  auto mesh = std::make_unique<btTriangleMesh>();
  int count = int(vertices_.size());
  // Leftover indices that make no full triangle are ignored: 7 indices give two triangles.
  for (size_t i = 0; i + 2 < indices_.size(); i += 3) {
    int a = indices_[i], b = indices_[i + 1], c = indices_[i + 2];
    if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) {
      log::Error(Format("MeshCollider on '{0}': triangle {1} names a vertex that does not exist", sceneObject().name(), i / 3));
      continue;
    }
    mesh->addTriangle(ToBt(vertices_[size_t(a)] * scale), ToBt(vertices_[size_t(b)] * scale), ToBt(vertices_[size_t(c)] * scale));
  }
  // With no usable triangle an empty shape stands in, so callers still get a valid one.
  if (mesh->getNumTriangles() == 0) return std::make_unique<btEmptyShape>();
  return std::make_unique<MeshShape>(std::move(mesh));
}

float MeshCollider::Volume(const Vec3&) const { return 0; }

}  // namespace pv::physics
