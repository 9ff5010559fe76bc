// A mesh: vertex positions with optional normals, colours and up to four UV channels of 4-vectors,
// and one or more sub-meshes of triangle indices (one per material slot of a renderer).
// Triangles wind clockwise seen from their front side (the world is left-handed), so the usual
// cross((b - a), (c - a)) points out of the front. Set vertices before the triangles that use them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/math.h"
#include "platform/render/resource.h"

namespace pv::render {

constexpr int kMaxUvChannels = 4;

struct Bounds {
  Vec3 min{0, 0, 0};
  Vec3 max{0, 0, 0};
  Vec3 center() const { return (min + max) * 0.5f; }
  Vec3 size() const { return max - min; }
};

class Mesh : public Resource {
 public:
  explicit Mesh(std::string name = {}) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  int vertexCount() const { return int(vertices_.size()); }
  const std::vector<Vec3>& vertices() const { return vertices_; }
  const std::vector<Vec3>& normals() const { return normals_; }
  const std::vector<Color>& colors() const { return colors_; }
  const std::vector<Vec4>& uv(int channel) const;
  // Components that channel carries (2 for plain texture coordinates, up to 4); 0 when empty.
  int uvDimension(int channel) const;

  // Replacing the vertices clears the triangles when they no longer fit.
  void SetVertices(std::vector<Vec3> vertices);
  // The attribute arrays are empty or one entry per vertex; throws std::invalid_argument otherwise.
  void SetNormals(std::vector<Vec3> normals);
  void SetColors(std::vector<Color> colors);
  void SetUVs(int channel, std::vector<Vec2> uvs);
  void SetUVs(int channel, std::vector<Vec4> uvs, int dimension = 4);

  int subMeshCount() const { return int(subMeshes_.size()); }
  void SetSubMeshCount(int count);
  const std::vector<std::uint32_t>& triangles(int subMesh = 0) const;
  // Throws std::invalid_argument when the count is not a multiple of 3 or an index has no vertex;
  // grows the sub-mesh count to hold `subMesh`.
  void SetTriangles(std::vector<std::uint32_t> indices, int subMesh = 0);
  // Every sub-mesh's triangles, in order.
  std::vector<std::uint32_t> AllTriangles() const;
  // Whether every triangle has one normal at its three corners (a cube, a floor; a mesh without
  // normals too): lighting that is the same across a flat triangle can then be worked out per
  // vertex (the lit shader's FLAT variant, which the GL backend picks by this for plain colours).
  bool faceted() const;

  // Smooth normals: the area-weighted face normals around each vertex.
  void RecalculateNormals();
  // The box around the vertices (recomputed on SetVertices).
  const Bounds& bounds() const { return bounds_; }
  void Clear();

 private:
  void CheckCount(const char* function, size_t count) const;
  std::string name_;
  std::vector<Vec3> vertices_;
  std::vector<Vec3> normals_;
  std::vector<Color> colors_;
  std::vector<Vec4> uvs_[kMaxUvChannels];
  int uvDimensions_[kMaxUvChannels] = {};
  std::vector<std::vector<std::uint32_t>> subMeshes_{1};
  Bounds bounds_;
};

}  // namespace pv::render
