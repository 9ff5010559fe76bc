// The two mesh generators on scene objects: the plane grid and the flame ring.
#include <gtest/gtest.h>

#include "platform/engine/log.h"
#include "platform/render/mesh_renderer.h"
#include "tech_art/geometry/gas_fire_generator.h"
#include "tech_art/geometry/plane_generator.h"
#include "common/test_engine.h"

namespace palvex::tech_art {
namespace {

using pv::Vec3;

// Builds meshes with the two generators and compares vertices, indices, normals and uvs with grids
// and rings worked out by hand. Object() puts a renderer on a new object before the generator
// joins it, and keeps a pointer through which the tests read the result. Fields are set first,
// then Generate, ApplyFields or UpdateMesh rebuilds the mesh. Values that cannot make a mesh must
// log an error and leave the earlier mesh in place.
class GeneratorsTest : public ::testing::Test {
 protected:
  pv::SceneObject& Object() {
    auto& object = engine->CreateObject("Gen");
    renderer = &object.AddComponent<pv::render::MeshRenderer>();
    return object;
  }
  pv::testing::TestEngine engine;
  pv::render::MeshRenderer* renderer = nullptr;
};

TEST_F(GeneratorsTest, PlaneGridOfTwoByOneCells) {
  auto& plane = Object().AddComponent<PlaneGenerator>();
  plane.size = {2, 1};
  plane.Generate();
  const auto& mesh = *renderer->mesh();
  EXPECT_EQ(mesh.name(), "Plane 2.0x1.0");
  // Rows run from +z to -z and columns from -x to +x around the origin, so a vertex index is row *
  // 3 + column.
  EXPECT_EQ(mesh.vertices(), (std::vector<Vec3>{{-1, 0, 0.5f}, {0, 0, 0.5f}, {1, 0, 0.5f},
                                               {-1, 0, -0.5f}, {0, 0, -0.5f}, {1, 0, -0.5f}}));
  // The first cell has corners 0, 1, 3 and 4 and is cut along the diagonal from 1 to 3.
  EXPECT_EQ(mesh.triangles(0), (std::vector<std::uint32_t>{0, 1, 3, 1, 4, 3, 1, 2, 4, 2, 5, 4}));
  EXPECT_EQ(mesh.normals(), std::vector<Vec3>(6, Vec3(0, 1, 0)));
  EXPECT_EQ(mesh.uvDimension(0), 2);
  EXPECT_EQ(mesh.uv(0)[5], pv::Vec4(1, 1, 0, 0));
  const auto& v = mesh.vertices();
  EXPECT_GT(glm::cross(v[1] - v[0], v[3] - v[0]).y, 0) << "front faces up";
}

TEST_F(GeneratorsTest, PlaneLastCellIsNarrowerAndZeroSizesBecomeOne) {
  auto& plane = Object().AddComponent<PlaneGenerator>();
  plane.size = {2.5f, 1};
  plane.Generate();
  const auto& v = renderer->mesh()->vertices();
  ASSERT_EQ(v.size(), 4u * 2);
  // Columns fall at 0, 1, 2 and 2.5 from the left edge, so the last cell takes the remaining 0.5.
  EXPECT_FLOAT_EQ(v[3].x - v[2].x, 0.5f);

  plane.size = {0, 0};
  plane.segmentSize = {0, 0};
  // ApplyFields replaces the zeros by 1 and rebuilds, whereas Generate alone rejects a zero
  // segment size, as a later test shows.
  plane.ApplyFields();
  EXPECT_EQ(plane.size, pv::Vec2(1, 1));
  EXPECT_EQ(renderer->mesh()->name(), "Plane 1.0x1.0");
  EXPECT_EQ(renderer->mesh()->vertexCount(), 4);
}

TEST_F(GeneratorsTest, PlaneJitterKeepsAFlatEdgeStraight) {
  auto& plane = Object().AddComponent<PlaneGenerator>();
  plane.size = {4, 4};
  plane.randomizeVertices = true;
  plane.flatEdge = true;
  plane.value = 0.5f;
  for (bool perlin : {false, true}) {
    plane.usePerlinNoise = perlin;
    plane.perlinNoiseScale = 0.37f;
    plane.Generate();
    const auto& v = renderer->mesh()->vertices();
    for (int i = 0; i < 5; ++i) {
      for (int j = 0; j < 5; ++j) {
        const Vec3 grid(float(j) - 2, 0, 2 - float(i));
        const Vec3 moved = v[size_t(i * 5 + j)];
        // Jitter only adds, from 0 up to value, so no vertex moves towards -x.
        EXPECT_GE(moved.x - grid.x, 0);
        EXPECT_LE(moved.x - grid.x, 0.5f);
        // A border column may slide along z but not along x, and a border row the other way round,
        // so the edges stay straight and the corners stay put.
        if (j == 0 || j == 4) {
          EXPECT_EQ(moved.x, grid.x) << "border column " << j;
        }
        if (i == 0 || i == 4) {
          EXPECT_EQ(moved.z, grid.z) << "border row " << i;
        }
      }
    }
  }
}

TEST_F(GeneratorsTest, PlaneFieldsThatMakeNoGridAreLoggedAndKeepTheOldMesh) {
  auto& plane = Object().AddComponent<PlaneGenerator>();
  auto before = renderer->mesh();
  const struct {
    pv::Vec2 size, segmentSize;
  } cases[] = {{{1, 1}, {0, 1}}, {{-2, 1}, {1, 1}}, {{1e6f, 1e6f}, {1, 1}}, {{1, 1}, {NAN, 1}}};
  // The cases are a zero segment, a negative size, a grid of 10^12 cells, and NaN, for which every
  // ordered comparison is false, so a plain "<= 0" test lets it through.
  for (const auto& c : cases) {
    pv::LogCapture log;
    plane.size = c.size;
    plane.segmentSize = c.segmentSize;
    plane.Generate();
    EXPECT_EQ(log.Count(pv::LogLevel::Error, "PlaneGenerator on 'Gen'"), 1);
    // Compares the mesh pointers, so even an equal mesh built anew would fail.
    EXPECT_EQ(renderer->mesh(), before);
  }
  pv::LogCapture log;
  engine->CreateObject("Bare").AddComponent<PlaneGenerator>();
  EXPECT_TRUE(log.Contains("PlaneGenerator on 'Bare': the object has no MeshRenderer"));
}

TEST_F(GeneratorsTest, FlameRingPivotsSitOnTheRing) {
  Object();
  auto& fire = renderer->sceneObject().AddComponent<GasFireGenerator>();  // takes its object's renderer
  fire.segments = 4;
  fire.size = {2, 3};
  fire.UpdateMesh();
  const auto& mesh = *renderer->mesh();
  ASSERT_EQ(mesh.vertexCount(), 16);
  // Quarter turns on a circle of radius 1, starting at +z and going towards +x.
  const Vec3 pivots[] = {{0, 0, 1}, {1, 0, 0}, {0, 0, -1}, {-1, 0, 0}};
  for (int quad = 0; quad < 4; ++quad) {
    for (int k = 0; k < 4; ++k) {
      // The second uv channel carries the pivot, the same for all four vertices of a quad.
      const pv::Vec4 pivot = mesh.uv(1)[size_t(quad * 4 + k)];
      EXPECT_NEAR(glm::distance(Vec3(pivot), pivots[quad]), 0, 1e-6f) << quad;
      EXPECT_EQ(pivot.w, 1);
    }
    // The quad stays on its own pivot, scaled by the size.
    EXPECT_EQ(mesh.vertices()[size_t(quad * 4)], Vec3(-1, 3, 0));
    EXPECT_EQ(mesh.vertices()[size_t(quad * 4 + 2)], Vec3(1, 0, 0));
  }
  // A quad takes six indices, so index 6 opens the second quad, whose first vertex is 4.
  EXPECT_EQ(mesh.triangles(0)[6], 4u) << "each quad's triangles point at its own vertices";
  EXPECT_EQ(mesh.uv(0)[3], pv::Vec4(1, 1, 0, 0));
  EXPECT_EQ(mesh.normals()[0], Vec3(0, 0, 0)) << "the flat z scale flattens the forward normal";

  pv::LogCapture log;
  // At four vertices each this would need 8,000,000,000, more than 32-bit indices can address, so
  // the request must be refused and the 16 old vertices kept.
  fire.segments = 2'000'000'000;
  fire.UpdateMesh();
  EXPECT_EQ(log.Count(pv::LogLevel::Error, "segments are more than"), 1);
  EXPECT_EQ(renderer->mesh()->vertexCount(), 16);
  // Zero segments is no error: it replaces the ring with an empty mesh.
  fire.segments = 0;
  fire.UpdateMesh();
  EXPECT_EQ(renderer->mesh()->vertexCount(), 0);
}

}  // namespace
}  // namespace palvex::tech_art
