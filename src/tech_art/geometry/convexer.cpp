/*
 * Builds a convex hull mesh by testing ordered triples of points. Execute gathers the points,
 * drops exact duplicates and asks, vertex by vertex, for the faces that start there;
 * TriangleOnShell accepts a triple when no other point lies in front of it. The order of the
 * corners decides which side is the front, so for a solid shape the outward winding is the one
 * that passes.
 */
#include "tech_art/geometry/convexer.h"

#include <algorithm>

#include "platform/engine/scene_object.h"
#include "tech_art/geometry/simple_mesh.h"

namespace palvex::tech_art {

namespace {

// Slack for rounding, so that points on the same plane as a face do not reject it.
constexpr float kShellTolerance = 0.001f;
// Below this the cross product of two unit edges has no direction: the three points are on a line.
constexpr float kMinFaceNormal = 1e-6f;

pv::Vec3 FaceNormal(const pv::Vec3& a, const pv::Vec3& b, const pv::Vec3& c) {
  // The length is the sine of the angle at a: 1 for a right angle, near 0 when the points are
  // almost on a line, which is what kMinFaceNormal tests.
  return glm::cross(glm::normalize(b - a), glm::normalize(c - a));
}

}  // namespace

std::shared_ptr<pv::render::Mesh> Convexer::Execute(std::span<pv::render::MeshRenderer* const> filters) {
  std::vector<pv::Vec3> points;
  for (const pv::render::MeshRenderer* filter : filters) {
    if (!filter || !filter->mesh()) continue;
    const pv::Mat4& toWorld = filter->transform().localToWorldMatrix();
    // The 1 in w makes the matrix's translation apply, as these are positions.
    for (const pv::Vec3& v : filter->mesh()->vertices()) points.push_back(pv::Vec3(toWorld * pv::Vec4(v, 1)));
  }
  return Execute(std::move(points));
}

std::shared_ptr<pv::render::Mesh> Convexer::Execute(std::vector<pv::Vec3> vertices) {
  // Has to run before the search: a second copy of a corner would bring out its faces again under
  // another index.
  MergeCloseVertices(vertices);
  std::vector<int> completeIndices;
  // A face comes out once, from its first vertex in index order (later searches skip complete
  // vertices), so the faces need no check for repeats.
  std::vector<Face> faces;
  for (int a = 0; a < int(vertices.size()); ++a) {
    std::vector<Face> found = LookForTrianglesOnShell(vertices, a, completeIndices);
    if (found.empty()) continue;
    // Marked only after its own search. Face (0, 1, 2) is found from 0, and its rotation (1, 2, 0)
    // is then skipped because 0 is complete.
    completeIndices.push_back(a);
    faces.insert(faces.end(), found.begin(), found.end());
  }

  SimpleMesh hull("");
  static constexpr std::uint32_t kTriangle[] = {0, 1, 2};
  for (const Face& face : faces) {
    const pv::Vec3 corners[] = {vertices[size_t(face[0])], vertices[size_t(face[1])], vertices[size_t(face[2])]};
    const pv::Vec3 n = FaceNormal(corners[0], corners[1], corners[2]);
    const pv::Vec3 normals[] = {n, n, n};
    hull.AddTris(kTriangle, false);
    hull.AddVertices(corners);
    hull.AddNormals(normals);
  }
  return hull.ToMesh();
}

std::vector<pv::Vec3>& Convexer::MergeCloseVertices(std::vector<pv::Vec3>& vertices) {
  std::vector<pv::Vec3> unique;
  unique.reserve(vertices.size());
  for (const pv::Vec3& v : vertices) {
    // The comparison is exact, so points that are merely close both stay. First occurrences keep
    // their order, and the scan's cost grows with the square of the count.
    if (std::find(unique.begin(), unique.end(), v) == unique.end()) unique.push_back(v);
  }
  vertices = std::move(unique);
  return vertices;
}

std::vector<Convexer::Face> Convexer::LookForTrianglesOnShell(std::span<const pv::Vec3> vertices, int a,
                                                              std::span<const int> completeIndices) {
  auto usable = [&](int i) {
    return i != a && std::find(completeIndices.begin(), completeIndices.end(), i) == completeIndices.end();
  };
  std::vector<Face> found;
  const int count = int(vertices.size());
  for (int b = 0; b < count; ++b) {
    if (!usable(b)) continue;
    for (int c = 0; c < count; ++c) {
      // Both (a, b, c) and (a, c, b) are tried. If all points lie in one plane both can pass:
      // three points alone give two faces, back to back.
      if (c != b && usable(c) && TriangleOnShell(vertices, a, b, c)) found.push_back({a, b, c});
    }
  }
  return found;
}

bool Convexer::TriangleOnShell(std::span<const pv::Vec3> vertices, int a, int b, int c) {
  const pv::Vec3& origin = vertices[size_t(a)];
  const pv::Vec3 n = FaceNormal(origin, vertices[size_t(b)], vertices[size_t(c)]);
  if (!(glm::length(n) > kMinFaceNormal)) return false;  // also false for NaN, from a repeated point
  for (int p = 0; p < int(vertices.size()); ++p) {
    if (p == a || p == b || p == c) continue;
    // On the top of a unit cube the lower corners give -1 and the fourth top corner 0, so the
    // upward winding passes; the reverse winding sees +1 and fails.
    if (glm::dot(vertices[size_t(p)] - origin, n) > kShellTolerance) return false;
  }
  return true;
}

}  // namespace palvex::tech_art
