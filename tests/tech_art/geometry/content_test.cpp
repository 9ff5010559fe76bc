// The shipped templates of the geometry components, loaded and woken as a scene would: the names
// and fields they use are the registered ones, and the tool components do their work.
#include <gtest/gtest.h>

#include "common/content_folder.h"
#include "common/test_engine.h"
#include "platform/assets/content.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/render/mesh_renderer.h"
#include "tech_art/geometry/convexer_test.h"
#include "tech_art/geometry/depth_intersection_test.h"
#include "tech_art/geometry/triangulation_test.h"

namespace palvex::tech_art {
namespace {

using pv::render::MeshRenderer;

// Each test starts with a fresh engine whose content subsystem reads the shared content folder.
// Two tests instantiate templates by path and inspect the meshes found on the resulting objects,
// while the last builds its objects by hand. There the triangulation tool's mesh becomes the model
// that the depth tool checks, so the steps depend on their order.
class GeometryContentTest : public ::testing::Test {
 protected:
  pv::SceneObject& Instantiate(std::string_view path) { return content.Instantiate(*content.LoadTemplate(path)); }
  pv::testing::TestEngine engine;
  // Declared after the engine because its initialiser uses it. The engine takes ownership of the
  // subsystem and this is only a reference to it.
  pv::assets::Content& content =
      engine->AddSubsystem(std::make_unique<pv::assets::Content>(engine.engine(), pv::testing::ContentFolder()));
};

TEST_F(GeometryContentTest, GeneratorsBuildTheirMeshesWhenTheyWake) {
  const auto* fire = Instantiate("templates/tech_art/GasFire.json").GetComponent<MeshRenderer>();
  // Six flame quads with four vertices each, 24 in all.
  EXPECT_EQ(fire->mesh()->vertexCount(), 6 * 4);
  const auto* plane = Instantiate("templates/tech_art/JitteredPlane.json").GetComponent<MeshRenderer>();
  EXPECT_EQ(plane->mesh()->name(), "Plane 6.0x4.0");
  // 12 by 8 cells need 13 by 9 grid points, 117 vertices.
  EXPECT_EQ(plane->mesh()->vertexCount(), 13 * 9);
}

TEST_F(GeometryContentTest, HullPreviewWrapsItsCopiesAndRemovesThem) {
  pv::SceneObject& preview = Instantiate("templates/tech_art/HullPreview.json");
  // Counted after instantiation, so the preview itself is included and only objects that Generate
  // leaves behind could change the number.
  const int roots = engine->scenes().activeScene().rootCount();
  preview.GetComponent<ConvexerTest>()->Generate();
  EXPECT_EQ(engine->scenes().activeScene().rootCount(), roots) << "the copies are gone";
  const auto& hull = *preview.transform().Find("Hull")->sceneObject().GetComponent<MeshRenderer>()->mesh();
  // Four triangles are the fewest that can enclose a volume. The assertion also stops an empty
  // mesh from passing the loops below unchecked.
  ASSERT_GE(hull.vertexCount(), 3 * 4);
  // Convex: no hull vertex lies in front of any face (by more than the hull's tolerance, along the
  // face's unnormalised normal).
  const auto& v = hull.vertices();
  // The walk takes every three consecutive vertices as one face, with its normal read at the first
  // of them.
  for (size_t face = 0; face < v.size(); face += 3) {
    for (const pv::Vec3& p : v) EXPECT_LE(glm::dot(p - v[face], hull.normals()[face]), 0.0011f) << "face " << face / 3;
  }
}

TEST_F(GeometryContentTest, TriangulationAndDepthTools) {
  auto& tool = engine->CreateObject("Tool");
  auto& triangulation = tool.AddComponent<TriangulationTest>();
  triangulation.filter = pv::HandleOf(tool.AddComponent<MeshRenderer>());
  const pv::Vec3 corners[] = {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}};
  for (const pv::Vec3& corner : corners) {
    auto& point = engine->CreateObject("Point");
    point.transform().SetPosition(corner);
    // The order of insertion gives the corner indices expected from Execute.
    triangulation.transforms.push_back(point.handle());
  }
  triangulation.Execute();
  // Both triangles start at corner 0 and share the diagonal from (0, 0) to (1, 1).
  EXPECT_EQ(triangulation.filter->mesh()->triangles(0), (std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3}));

  auto& depth = tool.AddComponent<DepthIntersectionTest>();
  auto& knife = engine->CreateObject("Knife");
  depth.knife = knife.handle();
  depth.model = tool.handle();
  // The same renderer the triangulation filled, so the knife is tested against the unit square
  // built above.
  depth.renderer = triangulation.filter;
  depth.depth = 0.25f;
  // Capturing starts before the first frame so that the change to intersecting is counted too.
  pv::LogCapture log;
  knife.transform().SetPosition({0.5f, 0.5f, 0});
  engine.Frames(1);
  EXPECT_TRUE(depth.intersecting());
  knife.transform().SetPosition({-0.5f, 0.5f, 0});
  // The knife is now half a unit outside the edge at x = 0, beyond the depth of 0.25. The second
  // frame changes nothing and must add no line, so three frames log twice.
  engine.Frames(2);
  EXPECT_FALSE(depth.intersecting());
  EXPECT_EQ(log.Count(pv::LogLevel::Info, "DepthIntersectionTest on 'Tool'"), 2) << "one line per change";
}

}  // namespace
}  // namespace palvex::tech_art
