/*
 * Checks a mesh builder that gathers vertices, normals, UVs, colours and triangle indices in
 * separate lists and then turns them into a render mesh. Pieces are appended one after another,
 * and relative triangle indices are shifted by the vertices already present, so a piece's
 * triangles have to be added before its vertices. Nothing compares the lists while they grow; a
 * mismatch in length surfaces in ToMesh.
 */
#include "tech_art/geometry/simple_mesh.h"

#include <gtest/gtest.h>

namespace palvex::tech_art {
namespace {

using pv::Vec3;
using pv::Vec4;

const Vec3 kTriangle[] = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
const Vec3 kUp[] = {{0, 1, 0}, {0, 1, 0}, {0, 1, 0}};
const std::uint32_t kOneTriangle[] = {0, 1, 2};

TEST(SimpleMeshTest, RelativeTrianglesLandOnTheVerticesAddedNext) {
  SimpleMesh mesh("m");
  for (int piece = 0; piece < 2; ++piece) {
    // The shift is 0 for the first piece and 3 for the second, which turns 0, 1, 2 into 3, 4, 5.
    // With the vertices added first, both pieces would point 3 too far.
    mesh.AddTris(kOneTriangle, false);
    mesh.AddVertices(kTriangle);
    mesh.AddNormals(kUp);
  }
  const std::uint32_t absolute[] = {0, 1, 2};
  mesh.AddTris(absolute, true);
  EXPECT_EQ(mesh.VCount(), 6);
  EXPECT_EQ(mesh.Tris(), (std::vector<std::uint32_t>{0, 1, 2, 3, 4, 5, 0, 1, 2}));
}

TEST(SimpleMeshTest, UVChannelsFillInOrder) {
  SimpleMesh mesh;
  const Vec4 a[] = {{1, 0, 0, 0}}, b[] = {{2, 0, 0, 0}};
  // A channel index equal to the current count opens a new channel, while an existing index
  // appends to that channel, so the last call makes channel 0 two entries long.
  mesh.AddUV(a, 0);
  mesh.AddUV(b, 1);
  mesh.AddUV(b, 0);
  EXPECT_EQ(mesh.UVCount(), 2);
  EXPECT_EQ(mesh.GetUV(0), (std::vector<Vec4>{a[0], b[0]}));
  EXPECT_EQ(mesh.GetUV(1), (std::vector<Vec4>{b[0]}));
  EXPECT_THROW(mesh.AddUV(a, 3), std::out_of_range);  // two beyond the last
  EXPECT_THROW(mesh.AddUV(a, -1), std::out_of_range);
  EXPECT_EQ(mesh.UVCount(), 2) << "a refused channel opens nothing";
  EXPECT_THROW(mesh.GetUV(2), std::out_of_range);
}

TEST(SimpleMeshTest, ToMeshClearsTheGivenMeshAndSetsColoursOnlyWhenAdded) {
  SimpleMesh plain("plain");
  plain.AddTris(kOneTriangle, false);
  plain.AddVertices(kTriangle);
  plain.AddNormals(kUp);
  const Vec4 uv[] = {{0, 0, 0, 0}, {0, 1, 0, 0}, {1, 0, 0, 0}};
  plain.AddUV(uv, 0);
  plain.AddUV(uv, 1);

  auto target = std::make_shared<pv::render::Mesh>("old");
  // The target starts with five vertices, colours and a second submesh, so any leftover would show
  // against the three-vertex result.
  target->SetVertices(std::vector<Vec3>(5, Vec3(9)));
  target->SetColors(std::vector<pv::Color>(5, pv::Color::Black()));
  target->SetTriangles({0, 1, 2}, 1);
  auto mesh = plain.ToMesh(target);
  ASSERT_EQ(mesh, target);
  EXPECT_EQ(mesh->name(), "plain");
  EXPECT_EQ(mesh->vertices(), plain.Vertices());
  EXPECT_EQ(mesh->normals(), plain.Normals());
  EXPECT_EQ(mesh->subMeshCount(), 1);
  EXPECT_EQ(mesh->triangles(0), plain.Tris());
  EXPECT_TRUE(mesh->colors().empty());
  EXPECT_EQ(mesh->uvDimension(1), 4);
  EXPECT_EQ(mesh->uv(1), plain.GetUV(1));

  const pv::Color red[] = {{1, 0, 0, 1}, {1, 0, 0, 1}, {1, 0, 0, 1}};
  plain.AddColors(red);
  EXPECT_EQ(plain.ToMesh()->colors().size(), 3u);
}

TEST(SimpleMeshTest, ToMeshRefusesListsOutOfStep) {
  SimpleMesh mesh;
  mesh.AddVertices(kTriangle);
  const Vec3 one[] = {{0, 1, 0}};
  // One normal against three vertices is the mismatch.
  mesh.AddNormals(one);
  EXPECT_THROW(mesh.ToMesh(), std::invalid_argument);
}

}  // namespace
}  // namespace palvex::tech_art
