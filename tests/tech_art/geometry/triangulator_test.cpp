/*
 * Checks the cutting of a ring of points in the xy plane into triangles, given as index triples
 * into that ring. Small rings are compared with exact indices; the concave and the long one are
 * judged by properties that hold for any valid cut, such as n - 2 triangles for n corners. A ring
 * has to run clockwise, seen with y up, to give triangles at all, and the triangles keep that
 * winding.
 */
#include "tech_art/geometry/triangulator.h"

#include <gtest/gtest.h>

#include <cmath>

namespace palvex::tech_art {
namespace {

using pv::Vec3;
using Tris = std::vector<std::uint32_t>;

float TwiceArea(const Vec3& a, const Vec3& b, const Vec3& c) {
  // The cross product of two edges is twice the area; leaving it undivided matches the shoelace
  // sum below, which is doubled too.
  return std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
}

TEST(TriangulatorTest, KnownRings) {
  const std::vector<Vec3> square = {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}};
  // The straight vertex 1 is left out of the result, so that ring of five gives two triangles
  // instead of three. Rings without area or with fewer than three points give an empty list, not
  // an error.
  const struct {
    const char* name;
    std::vector<Vec3> ring;
    Tris expected;
  } cases[] = {
      {"square", square, {0, 1, 2, 0, 2, 3}},
      {"square wound the other way", {square.rbegin(), square.rend()}, {}},
      {"straight vertex on a side", {{0, 0, 0}, {0, 1, 0}, {0, 2, 0}, {1, 2, 0}, {1, 0, 0}}, {0, 2, 3, 0, 3, 4}},
      {"all on one line", {{0, 0, 0}, {1, 1, 0}, {2, 2, 0}, {3, 3, 0}}, {}},
      {"one point repeated", {{1, 1, 0}, {1, 1, 0}, {1, 1, 0}}, {}},
      {"two vertices", {{0, 0, 0}, {0, 1, 0}}, {}},
      {"nothing", {}, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(Triangulator::Execute(c.ring), c.expected) << c.name;
}

TEST(TriangulatorTest, ConcaveRingIsCoveredByFrontFacingTriangles) {
  // An arrow head: vertex 3 is the reflex corner of its notch.
  const std::vector<Vec3> ring = {{0, 0, 0}, {0, 3, 0}, {2, 4, 0}, {1.5f, 2, 0}, {4, 3, 0}, {3, 0, 0}};
  const Tris tris = Triangulator::Execute(ring);
  ASSERT_EQ(tris.size(), 3u * (ring.size() - 2));
  float area = 0;
  for (size_t t = 0; t < tris.size(); t += 3) {
    const Vec3 &a = ring[tris[t]], &b = ring[tris[t + 1]], &c = ring[tris[t + 2]];
    EXPECT_EQ(Triangulator::Orientation(a, b, c), 1) << "triangle " << t / 3;
    area += TwiceArea(a, b, c);
  }
  float polygon = 0;  // shoelace
  for (size_t i = 0; i < ring.size(); ++i) {
    const Vec3 &p = ring[i], &q = ring[(i + 1) % ring.size()];
    polygon += p.x * q.y - q.x * p.y;
  }
  // Front-facing triangles that overlapped or left the ring would add up to more than its area.
  // The shoelace sum is -20.5 here, negative because the ring runs clockwise, so both sides come
  // to 20.5.
  EXPECT_FLOAT_EQ(area, std::abs(polygon));
}

TEST(TriangulatorTest, ContainsVertexCountsOnlyPointsStrictlyInside) {
  std::vector<Vec3> points = {{0, 0, 0}, {0, 2, 0}, {2, 0, 0}, {0.5f, 0.5f, 0}};
  // The triangle's own corners are in the list as well and must not count as inside.
  EXPECT_TRUE(Triangulator::ContainsVertex(points, 0, 1, 2));
  points[3] = {1, 1, 0};  // on the hypotenuse
  EXPECT_FALSE(Triangulator::ContainsVertex(points, 0, 1, 2));
  points[3] = {3, 3, 0};
  EXPECT_FALSE(Triangulator::ContainsVertex(points, 0, 1, 2));
}

TEST(TriangulatorTest, LongRingNeedsNoDeepStack) {
  // A comb: every tooth's tip is a convex corner and every gap a reflex one, so the passes go on
  // many times; the result must still cover the ring.
  std::vector<Vec3> ring;
  // The ring has 2 * 2000 + 2 = 4002 vertices and so needs 4000 triangles; a recursive call per
  // triangle would nest that deep.
  const int teeth = 2000;
  ring.push_back({0, 0, 0});
  for (int i = 0; i < teeth; ++i) {
    ring.push_back({float(2 * i), 1, 0});
    ring.push_back({float(2 * i) + 1, 2, 0});
  }
  ring.push_back({float(2 * teeth), 0, 0});
  EXPECT_EQ(Triangulator::Execute(ring).size(), 3u * (ring.size() - 2));
}

}  // namespace
}  // namespace palvex::tech_art
