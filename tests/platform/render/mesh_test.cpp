/*
 * Checks the geometry of the built-in shapes and the rules a mesh keeps between its vertices and
 * the data laid over them. The shapes go through one loop that compares counts first, then
 * normals, then winding. The custom mesh is a square built up in steps, each resting on the
 * vertices and sub-meshes set before it.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/render/mesh.h"
#include "platform/render/mesh_shapes.h"
#include "platform/render/texture.h"

namespace pv::render {
namespace {

struct ShapeCase {
  const char* name;
  std::function<std::shared_ptr<Mesh>()> make;
  int vertices;
  int triangles;
  bool closed;   // normals point away from the centre
  bool faceted;  // one normal at the corners of each triangle
};

TEST(MeshShapesTest, CountsNormalsAndWinding) {
  // The counts follow from the layout: a cube has 6 faces of 4 corners, 24 vertices, because faces
  // with different normals cannot share corners. A plane of 3 × 3 cells has 4 × 4 = 16 vertices
  // and 3 × 3 × 2 = 18 triangles.
  const ShapeCase cases[] = {
      {"cube", [] { return shapes::Cube(2); }, 24, 12, true, true},
      // 4 × 4 grid of vertices; the rings touching the poles lose their degenerate halves.
      {"sphere", [] { return shapes::Sphere(0.5f, 3, 3); }, 16, 3 * 3 * 2 - 2 * 3, true, false},
      {"cylinder", [] { return shapes::Cylinder(0.5f, 2, 6); }, 2 * 7 + 2 * 8, 6 * 2 + 2 * 6, true, false},
      {"quad", [] { return shapes::Quad(); }, 4, 2, false, true},
      {"plane", [] { return shapes::Plane(10, 3); }, 16, 18, false, true},
  };
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto mesh = c.make();
    ASSERT_EQ(mesh->vertexCount(), c.vertices);
    ASSERT_EQ(int(mesh->triangles().size()), c.triangles * 3);
    // A mismatch ends the test here, since the loops below index the normals by vertex number.
    ASSERT_EQ(mesh->normals().size(), mesh->vertices().size());
    EXPECT_EQ(mesh->uv(0).size(), mesh->vertices().size());
    EXPECT_EQ(mesh->uvDimension(0), 2);
    EXPECT_EQ(mesh->faceted(), c.faceted);
    for (int i = 0; i < mesh->vertexCount(); ++i) {
      const Vec3& n = mesh->normals()[size_t(i)];
      EXPECT_NEAR(glm::length(n), 1, 1e-5f);
      if (c.closed) {
        // The closed shapes are centred on the origin, so a vertex's position also serves as its
        // outward direction.
        EXPECT_GT(glm::dot(n, mesh->vertices()[size_t(i)]), 0);
      }
    }
    // Fronts wind clockwise: cross(b - a, c - a) agrees with the vertex normals.
    const auto& t = mesh->triangles();
    const auto& v = mesh->vertices();
    for (size_t k = 0; k < t.size(); k += 3) {
      // Only the sign matters, so the cross product is not normalised. A triangle without area
      // would give 0 and fail, so the sphere's degenerate halves must really be gone.
      Vec3 face = glm::cross(v[t[k + 1]] - v[t[k]], v[t[k + 2]] - v[t[k]]);
      EXPECT_GT(glm::dot(face, mesh->normals()[t[k]]), 0) << "triangle " << k / 3;
    }
  }
  // The quad faces a camera looking along +Z; the plane faces up.
  EXPECT_EQ(shapes::Quad()->normals()[0], Vec3(0, 0, -1));
  EXPECT_EQ(shapes::Plane()->normals()[0], Vec3(0, 1, 0));
  EXPECT_EQ(shapes::Cube(2)->bounds().size(), Vec3(2, 2, 2));
}

TEST(MeshTest, CustomDataIsCheckedAgainstTheVertices) {
  Mesh mesh("Custom");
  mesh.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
  // Refused in turn: one normal for four vertices, two indices that make no whole triangle, index
  // 4 where the last vertex is 3, and UV channel 4 although its length fits.
  EXPECT_THROW(mesh.SetNormals({{0, 0, -1}}), std::invalid_argument);
  EXPECT_THROW(mesh.SetTriangles({0, 1}), std::invalid_argument);
  EXPECT_THROW(mesh.SetTriangles({0, 1, 4}), std::invalid_argument);
  EXPECT_THROW(mesh.SetUVs(4, std::vector<Vec2>(4)), std::invalid_argument);

  mesh.SetColors(std::vector<Color>(4, Color::White()));
  mesh.SetUVs(1, std::vector<Vec4>(4, Vec4(1, 2, 3, 1)));
  // The last argument says how many of the four components count.
  mesh.SetUVs(3, std::vector<Vec4>(4), 3);
  EXPECT_EQ(mesh.uvDimension(1), 4);
  EXPECT_EQ(mesh.uvDimension(3), 3);
  EXPECT_EQ(mesh.uvDimension(2), 0);

  // Two sub-meshes, one per material slot.
  mesh.SetTriangles({0, 1, 2}, 0);
  mesh.SetTriangles({0, 2, 3}, 1);
  EXPECT_EQ(mesh.subMeshCount(), 2);
  EXPECT_EQ(mesh.AllTriangles(), (std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3}));

  std::uint64_t before = mesh.revision();
  mesh.RecalculateNormals();
  EXPECT_GT(mesh.revision(), before);
  // For the first triangle, cross((0,1,0), (1,1,0)) is (0,0,-1).
  for (const Vec3& n : mesh.normals()) EXPECT_EQ(n, Vec3(0, 0, -1));

  // Fewer vertices drop the triangles that no longer fit.
  mesh.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}});
  // Triangle 0, 1, 2 still fits three vertices; 0, 2, 3 names the vertex that went.
  EXPECT_EQ(mesh.triangles(0).size(), 3u);
  EXPECT_TRUE(mesh.triangles(1).empty());
}

TEST(TextureTest, PixelsMustFillTheSize) {
  EXPECT_THROW(Texture(2, 2, std::vector<std::uint8_t>(15)), std::invalid_argument);
  EXPECT_THROW(Texture(0, 2, {}), std::invalid_argument);
  EXPECT_THROW(RenderTexture(-1, 4), std::invalid_argument);
  auto texture = Texture::Solid(1, 1, 0x11223344);
  EXPECT_EQ(texture->pixels(), (std::vector<std::uint8_t>{0x11, 0x22, 0x33, 0x44}));
  RenderTexture target(4, 4);
  // The 64 bytes are exactly 4 × 4 × 4, so the size cannot be what is refused. That matters
  // because invalid_argument is itself a logic_error and would pass here too.
  EXPECT_THROW(target.SetPixels(std::vector<std::uint8_t>(64)), std::logic_error);
  EXPECT_NE(texture->id(), target.id());
}

}  // namespace
}  // namespace pv::render
