/*
 * Runs the hull builder on point sets whose triangle counts can be worked out by hand, then on
 * mesh renderers. A flat side yields every triple of its corners, overlapping ones included, so
 * the counts are higher than those of a minimal hull. Sets without volume must still give a
 * result, which may be empty.
 */
#include "tech_art/geometry/convexer.h"

#include <gtest/gtest.h>

#include "platform/render/mesh_shapes.h"
#include "common/test_engine.h"
#include "platform/engine/scene_object.h"

namespace palvex::tech_art {
namespace {

using pv::Vec3;

std::vector<Vec3> CubeCorners() {
  std::vector<Vec3> corners;
  // Bits 0, 1 and 2 of i become x, y and z, so i = 3 gives (1, 1, 0).
  for (int i = 0; i < 8; ++i) corners.push_back({float(i & 1), float((i >> 1) & 1), float((i >> 2) & 1)});
  return corners;
}

// Every face's normal points away from the hull's centre, and each triangle's winding agrees
// with it (front faces outward).
void ExpectOutward(const pv::render::Mesh& hull, const Vec3& centre) {
  const auto& v = hull.vertices();
  const auto& tris = hull.triangles(0);
  for (size_t t = 0; t < tris.size(); t += 3) {
    const Vec3 &a = v[tris[t]], &b = v[tris[t + 1]], &c = v[tris[t + 2]];
    const Vec3 middle = (a + b + c) / 3.f;
    EXPECT_GT(glm::dot(hull.normals()[tris[t]], middle - centre), 0) << "face " << t / 3;
    // Tests the index order apart from the stored normal, as either could be flipped while the
    // other is right.
    EXPECT_GT(glm::dot(glm::cross(b - a, c - a), middle - centre), 0) << "face " << t / 3;
  }
}

TEST(ConvexerTest, TetrahedronAndCube) {
  const std::vector<Vec3> tetrahedron = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  auto hull = Convexer::Execute(tetrahedron);
  EXPECT_EQ(hull->triangles(0).size(), 4u * 3);
  EXPECT_EQ(hull->vertexCount(), 12) << "faces share no vertices";
  ExpectOutward(*hull, {0.25f, 0.25f, 0.25f});

  hull = Convexer::Execute(CubeCorners());
  // Four corners have four triples, and six sides make 24 triangles.
  EXPECT_EQ(hull->triangles(0).size(), 24u * 3) << "each square side yields all four corner triples";
  ExpectOutward(*hull, {0.5f, 0.5f, 0.5f});
}

TEST(ConvexerTest, InsidePointsAndRepeatsChangeNothing) {
  std::vector<Vec3> points = CubeCorners();
  points.push_back({0.5f, 0.5f, 0.5f});
  points.push_back({0.2f, 0.7f, 0.4f});
  // A second (1, 1, 0): if it were kept, the triples that use it would add faces.
  points.push_back(points[3]);
  EXPECT_EQ(Convexer::Execute(points)->vertexCount(), 24 * 3);
}

TEST(ConvexerTest, PointsWithoutVolumeGiveClearResults) {
  const struct {
    const char* name;
    std::vector<Vec3> points;
    size_t triangles;
  } cases[] = {
      {"no points", {}, 0},
      {"one point many times", {{1, 2, 3}, {1, 2, 3}, {1, 2, 3}}, 0},
      {"on one line", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, 0},
      // Flat sets lie on both sides of their plane: each triple in both windings.
      {"one triangle", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, 2},
      {"flat square", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, 8},
  };
  for (const auto& c : cases) {
    auto hull = Convexer::Execute(c.points);
    // The flat square has four triples in two windings each, hence 8 triangles.
    EXPECT_EQ(hull->triangles(0).size(), 3 * c.triangles) << c.name;
    // Three points on a line have a zero cross product, so a degenerate triple that slipped
    // through would show as a zero normal.
    for (const Vec3& n : hull->normals()) EXPECT_GT(glm::length(n), 0.5f) << c.name;
  }
}

TEST(ConvexerTest, MergeCloseVerticesRemovesOnlyExactCopies) {
  // The second point is only 0.0001 away and must stay; of equal points the first keeps its place.
  std::vector<Vec3> points = {{1, 2, 3}, {1, 2, 3.0001f}, {1, 2, 3}, {0, 0, 0}, {1, 2, 3}};
  Convexer::MergeCloseVertices(points);
  EXPECT_EQ(points, (std::vector<Vec3>{{1, 2, 3}, {1, 2, 3.0001f}, {0, 0, 0}}));
}

TEST(ConvexerTest, RenderersGiveTheirVerticesInWorldSpace) {
  pv::testing::TestEngine engine;
  auto& a = engine->CreateObject("A");
  auto& b = engine->CreateObject("B");
  b.transform().SetPosition({3, 0, 0});
  b.transform().SetLocalScale({2, 2, 2});
  auto cube = pv::render::shapes::Cube();  // corners at ±0.5
  // The null entry at the end must be skipped.
  pv::render::MeshRenderer* filters[] = {&a.AddComponent<pv::render::MeshRenderer>(cube, nullptr),
                                         &b.AddComponent<pv::render::MeshRenderer>(cube, nullptr), nullptr};
  auto hull = Convexer::Execute(filters);
  float minX = 1e9f, maxX = -1e9f;
  for (const Vec3& v : hull->vertices()) minX = std::min(minX, v.x), maxX = std::max(maxX, v.x);
  EXPECT_FLOAT_EQ(minX, -0.5f);
  // B is scaled by 2 and centred at x = 3, so it spans 2 to 4, while A starts at -0.5.
  EXPECT_FLOAT_EQ(maxX, 4);
}

}  // namespace
}  // namespace palvex::tech_art
