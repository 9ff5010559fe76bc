// The convex hull of a point set by brute force: every triple of points whose plane has no other
// point in front of it (within 0.001) is a face. Meant for small sets in editor tools: the cost
// grows with the fourth power of the point count. Coplanar points give overlapping triangles on
// their plane (the eight corners of a cube give 24); triples on one line are no face.
// Depends on the engine's math and transforms, and the renderer's Mesh and MeshRenderer.
#pragma once

#include <array>
#include <memory>
#include <span>
#include <vector>

#include "platform/engine/math.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"

namespace palvex::tech_art {

class Convexer {
 public:
  using Face = std::array<int, 3>;

  // The hull of the vertices of every renderer's mesh, each taken to world space by its object's
  // transform (renderers without a mesh add nothing).
  static std::shared_ptr<pv::render::Mesh> Execute(std::span<pv::render::MeshRenderer* const> filters);
  // A new flat-shaded mesh of the hull's faces (no shared vertices), named "".
  static std::shared_ptr<pv::render::Mesh> Execute(std::vector<pv::Vec3> vertices);

  // Removes every later copy of a point exactly equal to an earlier one; returns the list.
  static std::vector<pv::Vec3>& MergeCloseVertices(std::vector<pv::Vec3>& vertices);
  // Every face (a, b, c) with b and c distinct from a and each other and not in `completeIndices`;
  // b runs outer, c inner, both in index order.
  static std::vector<Face> LookForTrianglesOnShell(std::span<const pv::Vec3> vertices, int a,
                                                   std::span<const int> completeIndices);
  // True when no other point lies more than 0.001 in front of the triangle (along the cross product
  // of its normalised edges from A); false for a triangle without area.
  static bool TriangleOnShell(std::span<const pv::Vec3> vertices, int a, int b, int c);
};

}  // namespace palvex::tech_art
