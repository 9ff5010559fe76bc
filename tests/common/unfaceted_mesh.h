// A copy of a mesh that draws the same but is not faceted (Mesh::faceted()), so the lit shader
// lights it pixel by pixel: for comparing the faceted path with the general one.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "platform/render/mesh.h"

namespace pv::testing {

// The mesh (one sub-mesh) with one more triangle, of no area, whose corners have different normals.
inline std::shared_ptr<render::Mesh> Unfaceted(const render::Mesh& faceted) {
  auto mesh = std::make_shared<render::Mesh>(faceted.name());
  std::vector<Vec3> vertices = faceted.vertices(), normals = faceted.normals();
  std::vector<Vec4> uvs = faceted.uv(0);
  auto corner = std::uint32_t(vertices.size());
  for (Vec3 n : {Vec3(1, 0, 0), Vec3(0, 1, 0), Vec3(0, 0, 1)}) {
    vertices.push_back(Vec3(0));
    normals.push_back(n);
    uvs.push_back(Vec4(0));
  }
  mesh->SetVertices(std::move(vertices));
  mesh->SetNormals(std::move(normals));
  mesh->SetUVs(0, std::move(uvs), faceted.uvDimension(0));
  std::vector<std::uint32_t> triangles = faceted.triangles();
  triangles.insert(triangles.end(), {corner, corner + 1, corner + 2});
  mesh->SetTriangles(std::move(triangles));
  return mesh;
}

}  // namespace pv::testing
