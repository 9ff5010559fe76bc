/*
 * Fills and checks the arrays of a mesh. Setters that can reject their input do so before storing
 * anything, so a throw leaves the mesh as it was, and a completed change ends in Touch().
 * Attribute counts and triangle indices are checked against vertices_, so the vertices have to be
 * set first. The indices of every sub-mesh point into that one vertex array.
 */
#include "platform/render/mesh.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace pv::render {

namespace {
void CheckChannel(const char* function, int channel) {
  if (channel < 0 || channel >= kMaxUvChannels) {
    throw std::invalid_argument(std::string(function) + ": UV channel " + std::to_string(channel) +
                                " is not in 0.." + std::to_string(kMaxUvChannels - 1));
  }
}
}  // namespace

const std::vector<Vec4>& Mesh::uv(int channel) const {
  CheckChannel("Mesh::uv()", channel);
  return uvs_[channel];
}

int Mesh::uvDimension(int channel) const {
  CheckChannel("Mesh::uvDimension()", channel);
  return uvs_[channel].empty() ? 0 : uvDimensions_[channel];
}

// Zero passes, so an empty array removes an attribute: with 8 vertices, 8 or 0 values are accepted
// and 7 throw.
void Mesh::CheckCount(const char* function, size_t count) const {
  if (count != 0 && count != vertices_.size()) {
    throw std::invalid_argument(std::string(function) + ": " + std::to_string(count) + " values for " +
                                std::to_string(vertices_.size()) + " vertices");
  }
}

void Mesh::SetVertices(std::vector<Vec3> vertices) {
  vertices_ = std::move(vertices);
  // One index out of range empties its whole sub-mesh: cut to 4 vertices, a sub-mesh using index 4
  // is cleared while one using 0 to 3 stays.
  for (auto& indices : subMeshes_) {
    if (std::any_of(indices.begin(), indices.end(), [&](std::uint32_t i) { return i >= vertices_.size(); })) {
      indices.clear();
    }
  }
  bounds_ = {};
  if (!vertices_.empty()) {
    // Starts from a real vertex, since growing the zero box would always take in the origin: x
    // values 2 and 5 give 2..5, not 0..5.
    bounds_ = {vertices_[0], vertices_[0]};
    for (const Vec3& v : vertices_) {
      bounds_.min = glm::min(bounds_.min, v);
      bounds_.max = glm::max(bounds_.max, v);
    }
  }
  Touch();
}

void Mesh::SetNormals(std::vector<Vec3> normals) {
  CheckCount("Mesh::SetNormals()", normals.size());
  normals_ = std::move(normals);
  Touch();
}

void Mesh::SetColors(std::vector<Color> colors) {
  CheckCount("Mesh::SetColors()", colors.size());
  colors_ = std::move(colors);
  Touch();
}

void Mesh::SetUVs(int channel, std::vector<Vec2> uvs) {
  std::vector<Vec4> wide(uvs.size());
  std::transform(uvs.begin(), uvs.end(), wide.begin(), [](Vec2 uv) { return Vec4(uv, 0, 0); });
  SetUVs(channel, std::move(wide), 2);
}

void Mesh::SetUVs(int channel, std::vector<Vec4> uvs, int dimension) {
  CheckChannel("Mesh::SetUVs()", channel);
  CheckCount("Mesh::SetUVs()", uvs.size());
  uvs_[channel] = std::move(uvs);
  uvDimensions_[channel] = std::clamp(dimension, 1, 4);
  Touch();
}

// At least one sub-mesh remains; shrinking drops the triangles of those cut off.
void Mesh::SetSubMeshCount(int count) {
  subMeshes_.resize(size_t(std::max(count, 1)));
  Touch();
}

const std::vector<std::uint32_t>& Mesh::triangles(int subMesh) const {
  if (subMesh < 0 || subMesh >= subMeshCount()) {
    throw std::out_of_range("Mesh::triangles(): no sub-mesh " + std::to_string(subMesh));
  }
  return subMeshes_[size_t(subMesh)];
}

void Mesh::SetTriangles(std::vector<std::uint32_t> indices, int subMesh) {
  if (subMesh < 0) throw std::invalid_argument("Mesh::SetTriangles(): negative sub-mesh");
  if (indices.size() % 3 != 0) {
    throw std::invalid_argument("Mesh::SetTriangles(): " + std::to_string(indices.size()) +
                                " indices are not whole triangles");
  }
  for (std::uint32_t i : indices) {
    if (i >= vertices_.size()) {
      throw std::invalid_argument("Mesh::SetTriangles(): index " + std::to_string(i) + " out of range for " +
                                  std::to_string(vertices_.size()) + " vertices");
    }
  }
  // Grows only after the checks: sub-mesh 3 on a mesh that has one makes four, with 1 and 2 left
  // empty.
  if (subMesh >= subMeshCount()) subMeshes_.resize(size_t(subMesh) + 1);
  subMeshes_[size_t(subMesh)] = std::move(indices);
  Touch();
}

std::vector<std::uint32_t> Mesh::AllTriangles() const {
  std::vector<std::uint32_t> all;
  for (const auto& indices : subMeshes_) all.insert(all.end(), indices.begin(), indices.end());
  return all;
}

bool Mesh::faceted() const {
  if (normals_.empty()) return true;
  for (const auto& indices : subMeshes_) {
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
      const Vec3& a = normals_[indices[t]];
      if (normals_[indices[t + 1]] != a || normals_[indices[t + 2]] != a) return false;
    }
  }
  return true;
}

void Mesh::RecalculateNormals() {
  // Sums over all sub-meshes before normalising, so a vertex shared between two of them gets one
  // normal, while separate vertices at the same position are not blended.
  std::vector<Vec3> normals(vertices_.size(), Vec3(0));
  for (const auto& indices : subMeshes_) {
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
      const Vec3& a = vertices_[indices[t]];
      const Vec3& b = vertices_[indices[t + 1]];
      const Vec3& c = vertices_[indices[t + 2]];
      Vec3 face = glm::cross(b - a, c - a);  // length is twice the area: larger faces weigh more
      for (size_t k = 0; k < 3; ++k) normals[indices[t + k]] += face;
    }
  }
  for (Vec3& n : normals) {
    float length = glm::length(n);
    // A vertex in no triangle, or whose faces cancel out, has no direction; it gets +Y instead of
    // a division by zero.
    n = length > 0 ? n / length : Vec3(0, 1, 0);
  }
  normals_ = std::move(normals);
  Touch();
}

void Mesh::Clear() {
  vertices_.clear();
  normals_.clear();
  colors_.clear();
  for (auto& channel : uvs_) channel.clear();
  // One empty sub-mesh remains, as in a new mesh, so triangles(0) does not throw.
  subMeshes_.assign(1, {});
  bounds_ = {};
  Touch();
}

}  // namespace pv::render
