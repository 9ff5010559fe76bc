// The path component: sampling along the reset path, world rotations and scales, visiting, editing
// (add, remove, smooth) and the content check of the list layout.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/test_engine.h"
#include "common/vector_expect.h"
#include "platform/assets/content.h"
#include "platform/engine/scene_object.h"
#include "tech_art/bezier/bezier_data.h"

namespace palvex::tech_art {
namespace {

using pv::testing::ExpectNear;

void ExpectLayout(const BezierData& data, int controls) {
  EXPECT_EQ(int(data.Points().size()), 3 * (controls - 1) + 1);
  EXPECT_EQ(int(data.Rotations().size()), controls);
  EXPECT_EQ(int(data.Scales().size()), controls);
}

class BezierDataTest : public ::testing::Test {
 protected:
  BezierDataTest() : path(engine->CreateObject("Path").AddComponent<BezierData>()) {
    path.SubscribeOnChanges([this] { ++changes; });
  }
  pv::testing::TestEngine engine;
  BezierData& path;
  int changes = 0;
};

TEST_F(BezierDataTest, TheResetPathSamplesAlongLocalZ) {
  ExpectLayout(path, 3);
  ExpectNear(path.Transform().GetPosition(0, 0.5f), {0, 0, 1.5f});
  ExpectNear(path.Transform().GetPosition(3, 0.5f), {0, 0, 6.5f});
  ExpectNear(path.Start(), {0, 0, -1});
  EXPECT_THROW(path.Transform().GetPosition(6, 0), std::out_of_range);
  EXPECT_THROW(path.Transform().GetPosition(-3, 0), std::out_of_range);
}

TEST_F(BezierDataTest, WorldRotationAndScaleCarryTheObjectOnceAndBlendTheControlPoints) {
  path.transform().SetLocalRotation(pv::math::Euler(0, 90, 0));
  path.transform().SetLocalScale({2, 2, 2});
  BezierPath bent{path.Points(), {pv::math::Identity(), pv::math::Euler(0, 0, 90), pv::math::Identity()},
                  {pv::Vec3(1), pv::Vec3(3), pv::Vec3(1)}};
  path.SetPath(bent);
  const BezierTransform& at = path.Transform();
  // Halfway along the first segment the control rotation is half of 90 degrees about z.
  pv::Quat expected = pv::math::Euler(0, 90, 0) * pv::math::Euler(0, 0, 45);
  EXPECT_LT(pv::math::Angle(at.GetWorldRotation(0, 0.5f), expected), 0.1f);
  EXPECT_LT(pv::math::Angle(at.GetControlRotation(0, 0.5f), expected), 0.1f);
  // Past the last segment start: the last segment's end and the last control point's rotation.
  EXPECT_LT(pv::math::Angle(at.GetWorldRotation(6, 0.2f), pv::math::Euler(0, 90, 0)), 0.1f);
  // The blended scale (2) goes through the object's transform as a vector.
  ExpectNear(at.GetWorldScale(0, 0.5f), pv::math::Euler(0, 90, 0) * pv::Vec3(4, 4, 4));
}

TEST_F(BezierDataTest, PathRotationLooksAlongTheCurve) {
  path.SetPath({{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, {pv::math::Identity(), pv::math::Identity()},
                {pv::Vec3(1), pv::Vec3(1)}});
  ExpectNear(path.Transform().GetPathRotation(0, 0.5f) * pv::math::Forward(), {1, 0, 0});
  ExpectNear(path.Transform().GetTangent(0, {1.5f, 1, 0}), {1, 0, 0});
}

TEST_F(BezierDataTest, MoveThroughVisitsEachSegmentFromTheFirstStep) {
  struct Case {
    float step;
    int calls;
    int segmentEnds;
  };
  for (Case c : {Case{0.25f, 8, 2}, Case{0.3f, 6, 0}, Case{0, 0, 0}, Case{-1, 0, 0}}) {
    SCOPED_TRACE(c.step);
    int calls = 0, ends = 0;
    path.MoveThrough(c.step, [&](int from, const pv::Vec3& position, const pv::Quat&, const pv::Vec3& scale) {
      ++calls;
      pv::Vec3 end = path.Points()[from + 3];
      if (glm::length(position - end) < 1e-5f) ++ends;
      EXPECT_NE(position, path.Start());
      ExpectNear(scale, {1, 1, 1});
    });
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(ends, c.segmentEnds);
  }
}

TEST_F(BezierDataTest, AddingAControlPointSplitsTheSegmentBetweenItsHandles) {
  path.SetPath({{{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 0, 4}, {0, 0, 6}, {0, 0, 7}, {0, 0, 9}},
                {pv::math::Identity(), pv::math::Euler(0, 0, 60), pv::math::Identity()},
                {pv::Vec3(1), pv::Vec3(3), pv::Vec3(1)}});
  path.transform().SetLocalPosition({5, 0, 0});
  int before = changes;
  path.AddControlPoint(0, {5, 0, 2});  // world point; local (0, 0, 2)
  EXPECT_EQ(changes, before + 1);
  ExpectLayout(path, 4);
  const auto& p = path.Points();
  ExpectNear(p[3], {0, 0, 2});
  // The new point's handles point along the segment, a quarter of its chord (4) each way.
  ExpectNear(p[2], {0, 0, 1});
  ExpectNear(p[4], {0, 0, 3});
  ExpectNear(p[0], {0, 0, 0});
  ExpectNear(p[6], {0, 0, 4});
  // Its rotation and scale come from its neighbours.
  EXPECT_LT(pv::math::Angle(path.Rotations()[1], pv::math::Euler(0, 0, 30)), 0.1f);
  ExpectNear(path.Scales()[1], {2, 2, 2});
  EXPECT_THROW(path.AddControlPoint(9, {0, 0, 0}), std::out_of_range);
}

TEST_F(BezierDataTest, RemovingKeepsTheLayoutAtEitherEndAndInside) {
  struct Case {
    int index;
    int controlsLeft;
    pv::Vec3 start, end;
  };
  for (Case c : {Case{3, 2, {0, 0, -1}, {0, 0, 9}}, Case{0, 2, {0, 0, 4}, {0, 0, 9}}, Case{6, 2, {0, 0, -1}, {0, 0, 4}},
                 Case{4, 3, {0, 0, -1}, {0, 0, 9}}}) {
    SCOPED_TRACE(c.index);
    path.SetPath(BezierData::ResetPath());
    int before = changes;
    path.RemoveControlPoint(c.index);
    ExpectLayout(path, c.controlsLeft);
    ExpectNear(path.Start(), c.start);
    ExpectNear(path.Points().back(), c.end);
    EXPECT_EQ(changes, before + (c.controlsLeft == 3 ? 0 : 1));
  }
  // A single segment keeps both its ends.
  path.RemoveControlPoint(0);
  path.RemoveControlPoint(0);
  ExpectLayout(path, 2);
}

TEST_F(BezierDataTest, ButifyingSmoothsThroughTheControlPoint) {
  // A corner at (0, 0, 4): the path comes in along +z and leaves along +x.
  path.SetPath({{{0, 0, 0}, {0, 0, 1}, {0, 0, 3}, {0, 0, 4}, {1, 0, 4}, {3, 0, 4}, {4, 0, 4}},
                {pv::math::Identity(), pv::math::Euler(0, 0, 90), pv::math::Euler(0, 0, 40)},
                {pv::Vec3(1), pv::Vec3(5), pv::Vec3(3)}});
  path.Butify(3);
  const auto& p = path.Points();
  // The control point's handles lie along G - A = (4, 0, 4), a quarter of it each way.
  ExpectNear(p[4] - p[3], {1, 0, 1});
  ExpectNear(p[2] - p[3], {-1, 0, -1});
  ExpectNear(path.Scales()[1], {2, 2, 2});
  EXPECT_LT(pv::math::Angle(path.Rotations()[1], pv::math::Euler(0, 0, 20)), 0.1f);

  // An end point rebuilds around the inner point: every handle keeps its direction.
  path.SetPath(BezierData::ResetPath());
  path.Butify(0);
  // Each handle gets half the length of the facing handle's projection (3 here).
  ExpectNear(path.Points()[1], {0, 0, 0.5f});
  ExpectNear(path.Points()[2], {0, 0, 2.5f});
  ExpectNear(path.Points()[4], {0, 0, 5.5f});
  ExpectNear(path.Points()[5], {0, 0, 7.5f});
}

TEST_F(BezierDataTest, ButifyingAOneSegmentPathChangesNothing) {
  BezierPath single{{{0, 0, 0}, {0, 1, 1}, {0, 1, 2}, {0, 0, 3}}, {pv::math::Identity(), pv::math::Identity()},
                    {pv::Vec3(1), pv::Vec3(2)}};
  path.SetPath(single);
  for (int index : {0, 1, 2, 3}) path.Butify(index);
  EXPECT_EQ(path.Points(), single.points);
  EXPECT_EQ(path.Scales(), single.scales);
}

TEST_F(BezierDataTest, ContentOutOfTheLayoutIsAProblemAtTheComponent) {
  pv::testing::TempDir dir;
  std::filesystem::create_directories(dir.path() / "templates");
  std::ofstream(dir.path() / "templates/Path.json") << R"({"kind": "template", "root": {"name": "Path",
      "components": [{"type": "BezierData", "fields": {"points": [[0, 0, 0], [0, 0, 1], [0, 0, 2], [0, 0, 3]],
        "rotations": [[0, 0, 0]], "scales": [[1, 1, 1], [1, 1, 1]]}}]}})";
  auto& content = engine->AddSubsystem(std::make_unique<pv::assets::Content>(engine.engine(), dir.path()));
  try {
    content.LoadTemplate("templates/Path.json");
    FAIL() << "loaded";
  } catch (const pv::assets::ContentError& error) {
    ASSERT_EQ(error.problems().size(), 1u);
    EXPECT_EQ(error.problems()[0].file, "templates/Path.json");
    EXPECT_EQ(error.problems()[0].jsonPath, "/root/components/0/fields");
    EXPECT_EQ(error.problems()[0].message, "rotations: one per control point (2) expected, found 1");
  }
}

}  // namespace
}  // namespace palvex::tech_art
