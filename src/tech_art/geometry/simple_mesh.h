// A mesh under construction: lists of vertices, normals, colours, triangles and UV channels that
// grow as pieces are appended, then turn into an engine mesh with ToMesh. Callers keep vertices,
// normals and each UV channel they use in step, one entry per vertex; ToMesh throws
// std::invalid_argument (from the mesh) when they are not.
// Depends on the engine's math and the renderer's Mesh.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/math.h"
#include "platform/render/mesh.h"

namespace palvex::tech_art {

class SimpleMesh {
 public:
  explicit SimpleMesh(std::string name = {}) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  int VCount() const { return int(vertices_.size()); }
  const std::vector<pv::Vec3>& Vertices() const { return vertices_; }
  const std::vector<pv::Vec3>& Normals() const { return normals_; }
  const std::vector<std::uint32_t>& Tris() const { return tris_; }
  const std::vector<pv::Color>& Colors() const { return colors_; }
  int UVCount() const { return int(uvs_.size()); }
  // Channel `index`; throws std::out_of_range when there is no such channel.
  const std::vector<pv::Vec4>& GetUV(int index) const;

  void AddVertices(std::span<const pv::Vec3> vertices);
  void AddNormals(std::span<const pv::Vec3> normals);
  void AddColors(std::span<const pv::Color> colors);
  // Appends the indices; unless `absoluteIndex`, each is offset by the current vertex count, so
  // triangles given relative to the vertices added next land on them (call it before AddVertices).
  void AddTris(std::span<const std::uint32_t> tris, bool absoluteIndex);
  // Appends to channel `index`. Channels fill in order: asking for the channel after the last opens
  // it; one further than that, or past the mesh's channel limit, throws std::out_of_range.
  void AddUV(std::span<const pv::Vec4> uv, int index);

  // Clears `mesh` (a new mesh when null) and fills it: name, vertices, the triangles as sub-mesh 0,
  // normals, colours when any were added, and every UV channel as 4-component UVs.
  std::shared_ptr<pv::render::Mesh> ToMesh(std::shared_ptr<pv::render::Mesh> mesh = nullptr) const;

 private:
  std::string name_;
  std::vector<pv::Vec3> vertices_;
  std::vector<pv::Vec3> normals_;
  std::vector<std::uint32_t> tris_;
  std::vector<pv::Color> colors_;
  std::vector<std::vector<pv::Vec4>> uvs_;
};

}  // namespace palvex::tech_art
