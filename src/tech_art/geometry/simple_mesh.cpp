/*
 * Appends pieces to parallel lists and copies them into an engine mesh on request. The lists are
 * not compared with each other while they grow, so one piece can arrive through several calls.
 * ToMesh() leaves the lists unchanged, so building can go on afterwards and be converted again.
 */
#include "tech_art/geometry/simple_mesh.h"

#include <stdexcept>

namespace palvex::tech_art {

const std::vector<pv::Vec4>& SimpleMesh::GetUV(int index) const {
  if (index < 0 || index >= UVCount()) {
    throw std::out_of_range("SimpleMesh::GetUV(): no UV channel " + std::to_string(index) + " (" +
                            std::to_string(UVCount()) + " channels)");
  }
  return uvs_[size_t(index)];
}

void SimpleMesh::AddVertices(std::span<const pv::Vec3> vertices) {
  vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
}

void SimpleMesh::AddNormals(std::span<const pv::Vec3> normals) {
  normals_.insert(normals_.end(), normals.begin(), normals.end());
}

void SimpleMesh::AddColors(std::span<const pv::Color> colors) {
  colors_.insert(colors_.end(), colors.begin(), colors.end());
}

void SimpleMesh::AddTris(std::span<const std::uint32_t> tris, bool absoluteIndex) {
  // With 4 vertices present, a relative index 2 is stored as 6, while an absolute one stays 2.
  const std::uint32_t offset = absoluteIndex ? 0 : std::uint32_t(vertices_.size());
  tris_.reserve(tris_.size() + tris.size());
  for (std::uint32_t index : tris) tris_.push_back(index + offset);
}

void SimpleMesh::AddUV(std::span<const pv::Vec4> uv, int index) {
  // Checked before anything changes, so a refused call leaves the channels as they were.
  if (index < 0 || index > UVCount() || index >= pv::render::kMaxUvChannels) {
    throw std::out_of_range("SimpleMesh::AddUV(): channel " + std::to_string(index) + " cannot follow " +
                            std::to_string(UVCount()) + " channels (they fill in order, at most " +
                            std::to_string(pv::render::kMaxUvChannels) + ")");
  }
  if (index == UVCount()) uvs_.emplace_back().reserve(uv.size());
  // Taken after the possible emplace_back, which can reallocate uvs_ and would leave an earlier
  // reference dangling.
  auto& channel = uvs_[size_t(index)];
  channel.insert(channel.end(), uv.begin(), uv.end());
}

std::shared_ptr<pv::render::Mesh> SimpleMesh::ToMesh(std::shared_ptr<pv::render::Mesh> mesh) const {
  if (!mesh) mesh = std::make_shared<pv::render::Mesh>();
  mesh->Clear();
  mesh->SetName(name_);
  mesh->SetVertices(vertices_);
  mesh->SetTriangles(tris_, 0);
  mesh->SetNormals(normals_);
  // Skipped without colours, so it is the Clear() above that removes those of a reused mesh.
  if (!colors_.empty()) mesh->SetColors(colors_);
  for (int channel = 0; channel < UVCount(); ++channel) mesh->SetUVs(channel, uvs_[size_t(channel)], 4);
  return mesh;
}

}  // namespace palvex::tech_art
