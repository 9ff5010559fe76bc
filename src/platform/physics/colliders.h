// The collider shapes: box, sphere, capsule, cylinder, and triangle meshes for static geometry.
// Sizes are in the object's local units; the object's scale applies when the shape is built.
// Depends on: collider.h.
#pragma once

#include <vector>

#include "platform/physics/collider.h"

namespace pv::physics {

// The local axis a capsule or cylinder runs along.
enum class Axis { X = 0, Y = 1, Z = 2 };

class BoxCollider : public Collider {
 public:
  // Full edge lengths (default 1 × 1 × 1).
  const Vec3& size() const { return size_; }
  void SetSize(const Vec3& size);

  template <typename Visitor>
  void VisitFields(Visitor& f) {
    Collider::VisitFields(f);
    f("size", size_);
  }

 protected:
  std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale) const override;
  float Volume(const Vec3& scale) const override;

 private:
  Vec3 size_{1, 1, 1};
};

class SphereCollider : public Collider {
 public:
  float radius() const { return radius_; }
  void SetRadius(float radius);

  template <typename Visitor>
  void VisitFields(Visitor& f) {
    Collider::VisitFields(f);
    f("radius", radius_);
  }

 protected:
  std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale) const override;
  float Volume(const Vec3& scale) const override;

 private:
  float radius_ = 0.5f;
};

// A round shape along one axis: a radius across it, a full height along it.
class AxialCollider : public Collider {
 public:
  float radius() const { return radius_; }
  void SetRadius(float radius);
  float height() const { return height_; }
  void SetHeight(float height);
  Axis direction() const { return direction_; }
  void SetDirection(Axis direction);

  template <typename Visitor>
  void VisitFields(Visitor& f) {
    Collider::VisitFields(f);
    f("radius", radius_)("height", height_)("direction", direction_);
  }

 protected:
  explicit AxialCollider(float height) : height_(height) {}
  // The radius across the axis and the length along it, under the object's scale.
  struct Extent {
    float radius;
    float length;
  };
  Extent Scaled(const Vec3& scale) const;

 private:
  float radius_ = 0.5f;
  float height_;
  Axis direction_ = Axis::Y;
};

// A cylinder with hemispherical ends; `height` is the full length, ends included.
class CapsuleCollider : public AxialCollider {
 public:
  CapsuleCollider() : AxialCollider(2) {}

 protected:
  std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale) const override;
  float Volume(const Vec3& scale) const override;
};

class CylinderCollider : public AxialCollider {
 public:
  CylinderCollider() : AxialCollider(1) {}

 protected:
  std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale) const override;
  float Volume(const Vec3& scale) const override;
};

// Static triangle geometry. It never joins a body: under a rigid body it follows its transform
// like any static collider, without mass.
class MeshCollider : public Collider {
 public:
  MeshCollider();
  ~MeshCollider() override;
  // Vertices in local space and three indices per triangle.
  void SetMesh(std::vector<Vec3> vertices, std::vector<int> indices);
  const std::vector<Vec3>& vertices() const { return vertices_; }
  const std::vector<int>& indices() const { return indices_; }

  template <typename Visitor>
  void VisitFields(Visitor& f) {
    Collider::VisitFields(f);
    f("vertices", vertices_)("indices", indices_);
  }

 protected:
  std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale) const override;
  float Volume(const Vec3& scale) const override;
  bool joinsBodies() const override { return false; }

 private:
  std::vector<Vec3> vertices_;
  std::vector<int> indices_;
};

}  // namespace pv::physics
