// The two tests of a mesh against transforms: the cutter's depth test and the planar UV projector.
#include <gtest/gtest.h>

#include "platform/render/mesh_shapes.h"
#include "tech_art/geometry/depth_intersection.h"
#include "tech_art/geometry/uv_rect_mapper.h"
#include "common/test_engine.h"
#include "platform/engine/scene_object.h"

namespace palvex::tech_art {
namespace {

using pv::Vec3;

// Both conditions are measured along the knife's own x axis: some vertex must lie beyond the depth
// on the plus side and some on the minus side, and vertices outside the radius do not count.
TEST(DepthIntersectionTest, ModelMustReachPastTheDepthOnBothSidesWithinTheRadius) {
  pv::testing::TestEngine engine;
  auto& knife = engine->CreateObject("Knife");
  auto& model = engine->CreateObject("Model");
  knife.transform().SetPosition({10, 0, 0});
  knife.transform().SetEulerAngles({0, 90, 0});  // its x axis is the world's -z
  pv::render::Mesh bar;
  // In world space the bar runs along z, which the turned knife sees as its x axis. With both
  // objects at the same place its ends lie at 1 and -1 there, and the third vertex at -0.2.
  bar.SetVertices({{0, 0, -1}, {0, 0, 1}, {0, 0, 0.2f}});
  // Each refusal has one cause. Depth 1.5 exceeds the reach of 1; moved to z 3 the bar spans 2 to
  // 4, on one side even with a radius of 100; and a radius of 0.9 drops both ends, leaving just
  // the vertex 0.2 away.
  const struct {
    const char* name;
    Vec3 modelPosition;
    float depth, maxDistance;
    bool expected;
  } cases[] = {
      {"across the cutter", {10, 0, 0}, 0.5f, 5, true},
      {"not deep enough", {10, 0, 0}, 1.5f, 5, false},
      {"all on one side", {10, 0, 3}, 0.1f, 100, false},
      {"beyond the radius", {10, 0, 0}, 0.5f, 0.9f, false},
      {"far away", {0, 0, 0}, 0.5f, 5, false},
  };
  for (const auto& c : cases) {
    model.transform().SetPosition(c.modelPosition);
    EXPECT_EQ(DepthIntersection::Intersect(knife.transform(), model.transform(), bar, c.depth, c.maxDistance),
              c.expected)
        << c.name;
  }
}

TEST(UVRectMapperTest, MapsWorldXZIntoTheRect) {
  pv::testing::TestEngine engine;
  auto& object = engine->CreateObject("Floor");
  object.transform().SetPosition({1, 5, 1});
  auto plane = pv::render::shapes::Plane(2, 1);  // corners at ±1 in x and z
  // World x and z both run from 0 to 2, so u covers 0 to 1 and v covers 0 to 0.5; the height of 5
  // must not matter.
  UVRectMapper::Map(object.transform(), *plane, {0, 0, 2, 4});
  for (size_t i = 0; i < plane->vertices().size(); ++i) {
    const Vec3 world = plane->vertices()[i] + Vec3(1, 5, 1);
    EXPECT_EQ(plane->uv(0)[i], pv::Vec4(world.x / 2, world.z / 4, 0, 0));
  }
  EXPECT_EQ(plane->uvDimension(0), 2) << "the channel keeps its dimension";
}

TEST(UVRectMapperTest, RefusesMeshesWithoutUVsAndEmptyRects) {
  pv::testing::TestEngine engine;
  auto& object = engine->CreateObject("Floor");
  pv::render::Mesh bare("bare");
  bare.SetVertices({{0, 0, 0}});
  EXPECT_THROW(UVRectMapper::Map(object.transform(), bare, {0, 0, 1, 1}), std::invalid_argument);
  // This plane has UVs, so the zero width is what gets refused.
  auto plane = pv::render::shapes::Plane(2, 1);
  EXPECT_THROW(UVRectMapper::Map(object.transform(), *plane, {0, 0, 0, 1}), std::invalid_argument);
}

}  // namespace
}  // namespace palvex::tech_art
