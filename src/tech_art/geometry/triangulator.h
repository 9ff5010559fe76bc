// Ear-clipping triangulation of a simple polygon given as an ordered ring of vertices (only x and y
// take part). The ring is wound so that convex corners have Orientation +1; triangles come out the
// same way. Collinear vertices vanish without triangles. A ring that a pass cannot shorten (the
// opposite winding, or no ear left) ends the work with the triangles found so far.
// Depends on the engine's math.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/engine/math.h"

namespace palvex::tech_art {

class Triangulator {
 public:
  // Same as ExecuteRecursively.
  static std::vector<std::uint32_t> Execute(std::span<const pv::Vec3> vertices);
  // Triangle indices into `vertices`, three per triangle; empty for fewer than 3 vertices.
  static std::vector<std::uint32_t> ExecuteRecursively(std::span<const pv::Vec3> vertices);

  // The sign (-1, 0, +1) of the z of (r - q) x (q - p).
  static int Orientation(const pv::Vec3& p, const pv::Vec3& q, const pv::Vec3& r);
  static bool ClockWise(const pv::Vec3& p, const pv::Vec3& q, const pv::Vec3& r) { return Orientation(p, q, r) == 1; }
  // True when another vertex of the list lies strictly inside the triangle (i0, i1, i2).
  static bool ContainsVertex(std::span<const pv::Vec3> vertices, int i0, int i1, int i2);
};

}  // namespace palvex::tech_art
