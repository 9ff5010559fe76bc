// Eye rigs in the headless engine: the cone clamp, the focus geometry, the weight, and the
// straight and random movements with their weight blends.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "common/test_engine.h"
#include "common/vector_expect.h"
#include "platform/assets/content.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "tech_art/eyes/eye_post_processor.h"
#include "tech_art/eyes/eyes_handler.h"
#include "tech_art/eyes/eyes_random_movement.h"
#include "tech_art/eyes/eyes_straight_movement.h"
#include "tech_art/eyes/perlin_noise.h"

namespace palvex::tech_art {
namespace {

using pv::testing::ExpectNear;

// Builds a rig of a head, two eyes and a handler with its post-processor, then checks the gaze in
// stages: the cone clamp alone, the focus points, the weighted turn of the eyes, and two movements
// that shift the focus over frames. A movement is added to the rig object and gets the handler
// through Init before it starts; engine frames then carry it on. The last two tests need no rig:
// one samples the noise, the other loads settings from a temporary directory.
float DegreesBetween(const pv::Vec3& a, const pv::Vec3& b) {
  // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN.
  return std::acos(std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.f, 1.f)) * pv::math::kRad2Deg;
}

// A head turned 90 degrees to the right (its forward is world +x), eyes 1 apart.
class EyesTest : public ::testing::Test {
 protected:
  EyesTest() {
    head.transform().SetLocalPosition({0, 2, 0});
    head.transform().SetLocalRotation(pv::math::Euler(0, 90, 0));
    for (auto [eye, x] : {std::pair{&leftEye, -0.5f}, std::pair{&rightEye, 0.5f}}) {
      eye->transform().SetParent(&head.transform(), false);
      // Set after parenting, so x runs along the head's right, world -z: the left eye ends at (0,
      // 2, 0.5), the right one at (0, 2, -0.5).
      eye->transform().SetLocalPosition({x, 0, 0});
    }
    handler.headRoot = head.handle();
    handler.left = leftEye.handle();
    handler.right = rightEye.handle();
    handler.eyePostProcessor = pv::HandleOf(post);
    post.Init(handler);
  }
  // Yaw and pitch are degrees in the head's own frame, the result is a world direction: HeadDir(0,
  // 0) is world +x.
  pv::Vec3 HeadDir(float yaw, float pitch) const {
    return head.transform().TransformDirection(pv::math::Euler(pitch, yaw, 0) * pv::math::Forward());
  }

  // Must stay the first member: members initialise in declaration order, and the objects below are
  // created through it.
  pv::testing::TestEngine engine;
  pv::SceneObject& head = engine->CreateObject("Head");
  pv::SceneObject& leftEye = engine->CreateObject("Left");
  pv::SceneObject& rightEye = engine->CreateObject("Right");
  pv::SceneObject& rig = engine->CreateObject("Rig");
  EyesHandler& handler = rig.AddComponent<EyesHandler>();
  BaseEyePostProcessor& post = rig.AddComponent<BaseEyePostProcessor>();
};

TEST_F(EyesTest, TheConeClampKeepsTheAzimuthAndLeavesInnerDirectionsAlone) {
  // 30 degrees off forward in several azimuths comes out exactly 20 off, in the same azimuth.
  for (float azimuth : {0.f, 45.f, 90.f, 200.f}) {
    SCOPED_TRACE(azimuth);
    pv::Quat roll = pv::math::AngleAxis(azimuth, pv::math::Forward());
    // Tilting first and rolling about forward second changes only the azimuth, so each case starts
    // the same 30 degrees off axis.
    pv::Vec3 local = roll * (pv::math::Euler(0, 30, 0) * pv::math::Forward());
    pv::Vec3 clamped = post.ClampDirection(head.transform().TransformDirection(local));
    EXPECT_NEAR(glm::length(clamped), 1, 1e-5f);
    EXPECT_NEAR(DegreesBetween(clamped, head.transform().forward()), 20, 1e-3f);
    pv::Vec3 back = head.transform().InverseTransformDirection(clamped);
    // In head space forward is z, so x and y alone give the azimuth, and the shorter sideways part
    // after the clamp cancels out.
    EXPECT_NEAR(std::atan2(back.y, back.x), std::atan2(local.y, local.x), 1e-4f);
  }
  // Inside the cone: the very same vector, not renormalised.
  pv::Vec3 inside = 2.f * HeadDir(10, 5);
  EXPECT_EQ(post.ClampDirection(inside), inside);
  // Behind the head: onto the rim, never further behind.
  pv::Vec3 behind = post.ClampDirection(HeadDir(150, 0));
  EXPECT_NEAR(DegreesBetween(behind, head.transform().forward()), 20, 1e-3f);
  // Straight backward has no azimuth to keep, so the result is forward itself and not a point on
  // the rim.
  ExpectNear(post.ClampDirection(-head.transform().forward()), head.transform().forward());
}

TEST_F(EyesTest, EachEyeAimsAQuarterOfTheEyeDistanceToItsSide) {
  handler.ResetTarget();
  // The eyes' midpoint is the head; forward is world +x, the head's right is world -z.
  ExpectNear(handler.EyesPos(), {0, 2, 0});
  ExpectNear(handler.FocusPos(), {1, 2, 0});
  handler.SetFocusTarget({4, 2, 0});
  EXPECT_NEAR(handler.FocusDistance(), 4, 1e-5f);
  ExpectNear(handler.LeftFocus(), {4, 2, 0.25f});
  ExpectNear(handler.RightFocus(), {4, 2, -0.25f});
  // The direction starts at the left eye, not at the midpoint: from z = 0.5 to the focus at z =
  // 0.25 gives -0.25.
  ExpectNear(handler.LeftDir(), glm::normalize(pv::Vec3(4, 0, -0.25f)));
  handler.SetFocusScale(2);
  ExpectNear(handler.RightFocus(), {4, 2, -0.5f});
}

TEST_F(EyesTest, TheWeightDecidesHowFarTheEyesTurn) {
  handler.SetFocusTarget(head.transform().position() + 3.f * HeadDir(40, 0));  // outside the cone
  pv::Quat before = leftEye.transform().rotation();
  // Weight 0 comes first, while the eyes still hold their starting rotation, so a turn in that
  // frame would show.
  handler.SetWeight(0);
  engine.Frames(1);
  EXPECT_LT(pv::math::Angle(leftEye.transform().rotation(), before), 0.01f);
  handler.SetWeight(1);
  engine.Frames(1);
  // Along the clamped direction, which was stored back.
  ExpectNear(leftEye.transform().forward(), handler.LeftDir());
  EXPECT_NEAR(DegreesBetween(handler.LeftDir(), head.transform().forward()), 20, 1e-3f);
}

TEST_F(EyesTest, AStraightMovementGlidesToItsTargetAndBlendsTheWeightInAndOut) {
  auto& movement = rig.AddComponent<EyesStraightMovement>();
  handler.ResetTarget();
  handler.SetWeight(0);
  movement.Init(handler);
  // 10 degrees is inside the 20 degree cone, so the clamp does not stand between the focus and the
  // target.
  pv::Vec3 target = head.transform().position() + 2.f * HeadDir(10, 0);
  movement.SetTarget(target);
  movement.StartMovement();
  EXPECT_TRUE(movement.moving());
  engine.Seconds(0.15);
  EXPECT_GT(handler.Weight(), 0);
  EXPECT_LT(handler.Weight(), 1);
  engine.Seconds(0.5);
  ExpectNear(handler.FocusPos(), target);
  EXPECT_EQ(handler.Weight(), 1);
  movement.StopMovement();
  // A stop is not immediate: moving() stays true while the weight blends out, still so after 0.25
  // s and over by 0.55 s.
  engine.Seconds(0.25);
  EXPECT_TRUE(movement.moving());
  engine.Seconds(0.3);
  EXPECT_FALSE(movement.moving());
  EXPECT_EQ(handler.Weight(), 0);
}

TEST_F(EyesTest, RandomGlancesStayInsideTheConeAtTheStartingDistance) {
  auto& movement = rig.AddComponent<EyesRandomMovement>();
  // A fixed seed repeats the same glances, so the bounds and the count below do not vary between
  // runs.
  movement.Seed(7);
  handler.focusDistance = 3;
  handler.ResetTarget();
  movement.Init(handler);
  movement.StartMovement();
  // The bound lets both axes reach their limit at once: the corner of a square with half-width 20
  // lies at about 28.3, and the inner cone adds its own corner.
  float limit = handler.Constraint() * std::sqrt(2.f) + movement.innerConeAngle * std::sqrt(2.f);
  int distinctTargets = 0;
  pv::Vec3 last = movement.targetFocusPos();
  for (int frame = 0; frame < 600; ++frame) {
    engine.Frames(1);
    pv::Vec3 offset = movement.targetFocusPos() - handler.EyesPos();
    // On the sphere of the starting distance, or on a chord of it while gliding.
    EXPECT_LE(glm::length(offset), 3 + 1e-3f);
    // A chord between two directions an angle apart dips to 3 * cos(angle / 2), so 2.5 leaves room
    // for glances about 67 degrees apart.
    EXPECT_GE(glm::length(offset), 2.5f);
    EXPECT_LE(DegreesBetween(offset, head.transform().forward()), limit);
    // Counts the frames in which the target moved, so one long glide adds many.
    if (glm::length(movement.targetFocusPos() - last) > 1e-3f) ++distinctTargets;
    last = movement.targetFocusPos();
  }
  EXPECT_GT(distinctTargets, 100);
  // The focus follows the target; after a stop it stays put.
  EXPECT_LT(glm::length(handler.FocusPos() - movement.targetFocusPos()), 1.f);
  movement.StopMovement();
  EXPECT_FALSE(movement.running());
  pv::Vec3 stopped = handler.FocusPos();
  engine.Seconds(1);
  ExpectNear(handler.FocusPos(), stopped);
  EXPECT_FALSE(movement.moving());
}

TEST(PerlinNoiseTest, StaysInRangeAndVariesSmoothly) {
  for (float x = -20; x < 20; x += 0.37f) {
    float here = PerlinNoise(x, 0.5f * x);
    EXPECT_GE(here, 0);
    EXPECT_LE(here, 1);
    EXPECT_LT(std::abs(PerlinNoise(x + 0.01f, 0.5f * x) - here), 0.05f);
  }
  // Gradient noise is zero at whole-number coordinates, which lands in the middle of the 0 to 1
  // range.
  EXPECT_FLOAT_EQ(PerlinNoise(3, 4), 0.5f);
}

TEST(EyesMovementSettingsTest, CurvesAreEasesByName) {
  pv::testing::TestEngine engine;
  pv::testing::TempDir dir;
  std::filesystem::create_directories(dir.path() / "settings");
  // The stream is a temporary, so the file is flushed and closed at the end of the statement,
  // before the content reads it.
  std::ofstream(dir.path() / "settings/Eyes.json")
      << R"({"kind": "settings", "type": "EyesMovementSettings",
             "fields": {"startCurve": "Linear", "movementCurve": "InCubic"}})";
  std::ofstream(dir.path() / "settings/Bad.json")
      << R"({"kind": "settings", "type": "EyesMovementSettings", "fields": {"movementCurve": "Wobbly"}})";
  auto& content = engine->AddSubsystem(std::make_unique<pv::assets::Content>(engine.engine(), dir.path()));
  auto settings = content.LoadSettings<EyesMovementSettings>("settings/Eyes.json");
  EXPECT_FLOAT_EQ(settings->EvaluateStart(0.5f), 0.5f);
  // InCubic is t cubed: 0.5 * 0.5 * 0.5 = 0.125.
  EXPECT_FLOAT_EQ(settings->EvaluateMovement(0.5f), 0.125f);
  try {
    content.LoadSettings<EyesMovementSettings>("settings/Bad.json");
    FAIL() << "loaded";
  } catch (const pv::assets::ContentError& error) {
    ASSERT_EQ(error.problems().size(), 1u);
    EXPECT_EQ(error.problems()[0].jsonPath, "/fields/movementCurve");
    // Looks for one valid name in the message, so the list of curves can grow without breaking the
    // test.
    EXPECT_NE(error.problems()[0].message.find("\"InOutCubic\""), std::string::npos) << error.problems()[0].message;
  }
}

}  // namespace
}  // namespace palvex::tech_art
