/*
 * Checks the rotation helpers and the transform hierarchy. The Euler tests fix the conventions, +Z
 * forward in a left-handed world, by turning unit axes and looking where they land. The
 * TransformTest cases build small trees in a scene and check how local and world values convert,
 * what reparenting keeps, and how siblings and paths are found. Vectors are compared within a
 * tolerance, since they come out of float arithmetic.
 */
#include <gtest/gtest.h>

#include "common/test_engine.h"
#include "platform/engine/math.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"

namespace {

using pv::Vec3;
namespace math = pv::math;

void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Turning axis by the Euler angles in degrees should give expected.
struct EulerCase {
  Vec3 degrees;
  Vec3 axis;
  Vec3 expected;
};

TEST(EulerTest, AppliesZThenXThenYInALeftHandedWorld) {
  // The rows with two angles tell the order apart. In {90, 90, 0}, X leaves +X alone and Y turns
  // it to -Z; with Y first, the pitch would then carry -Z up to +Y.
  const EulerCase cases[] = {
      {{0, 90, 0}, math::Forward(), {1, 0, 0}},     // yaw right turns forward to +X
      {{90, 0, 0}, math::Forward(), {0, -1, 0}},    // positive pitch looks down
      {{0, 0, 90}, math::Right(), {0, 1, 0}},       // positive roll lifts +X to +Y
      {{90, 90, 0}, math::Right(), {0, 0, -1}},     // X before Y
      {{0, 90, 90}, math::Right(), {0, 1, 0}},      // Z before Y
      {{90, 0, 90}, math::Right(), {0, 0, 1}},      // Z before X
      {{0, 180, 0}, math::Forward(), {0, 0, -1}},
  };
  for (const EulerCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "euler " << c.degrees.x << "," << c.degrees.y << "," << c.degrees.z);
    ExpectNear(math::Euler(c.degrees) * c.axis, c.expected);
  }
}

TEST(EulerTest, ToEulerInvertsEuler) {
  // ToEuler() gives angles from 0 up to 360, so 350 comes back as 350 and not -10. The pitches
  // stay short of 90, where yaw and roll can no longer be told apart.
  for (Vec3 degrees : {Vec3(30, 45, 60), Vec3(0, 270, 0), Vec3(350, 10, 5), Vec3(0, 0, 0), Vec3(89, 200, 120)}) {
    SCOPED_TRACE(testing::Message() << degrees.x << "," << degrees.y << "," << degrees.z);
    // First the rotation must survive the round trip, then the numbers themselves, which is
    // stricter: different angle triples can mean the same rotation.
    EXPECT_LT(math::Angle(math::Euler(math::ToEuler(math::Euler(degrees))), math::Euler(degrees)), 1e-2f);
    ExpectNear(math::ToEuler(math::Euler(degrees)), degrees, 1e-2f);
  }
}

TEST(MathTest, LookRotationFacesForwardWithUpKept) {
  pv::Quat q = math::LookRotation({1, 0, 0});
  ExpectNear(q * math::Forward(), {1, 0, 0});
  ExpectNear(q * math::Up(), {0, 1, 0});
  // Looking straight up still yields a valid rotation.
  ExpectNear(math::LookRotation({0, 1, 0}) * math::Forward(), {0, 1, 0});
}

TEST(MathTest, QuaternionLerpNormalisesAndTakesTheShortWay) {
  pv::Quat a = math::Euler(0, 10, 0);
  pv::Quat b = -math::Euler(0, 50, 0);  // same rotation, opposite hemisphere
  // Halfway from 10 to 50 degrees is 30. Without flipping one sign first, the blend would go the
  // long way round.
  pv::Quat mid = math::Lerp(a, b, 0.5f);
  // A plain blend of two different unit quaternions comes out shorter than 1, hence the check on
  // length.
  EXPECT_NEAR(glm::length(mid), 1.f, 1e-5f);
  EXPECT_NEAR(math::ToEuler(mid).y, 30.f, 0.5f);
}

class TransformTest : public ::testing::Test {
 protected:
  pv::testing::TestEngine engine;
  // Each of these members is built from an earlier one, so their order matters.
  pv::Scene& scene = engine->scenes().activeScene();
  pv::SceneObject& parent = scene.CreateObject("Parent");
  pv::SceneObject& child = scene.CreateObject("Child");
};

TEST_F(TransformTest, WorldValuesComposeThroughTheParent) {
  parent.transform().SetPosition({10, 0, 0});
  parent.transform().SetEulerAngles({0, 90, 0});
  parent.transform().SetLocalScale({2, 2, 2});
  child.transform().SetParent(&parent.transform(), false);
  child.transform().SetLocalPosition({0, 0, 1});  // one unit along the parent's forward (+X), scaled by 2

  // (0, 0, 1) scaled by 2 is (0, 0, 2), the 90-degree yaw turns it to (2, 0, 0), and the parent's
  // position makes it (12, 0, 0).
  ExpectNear(child.transform().position(), {12, 0, 0});
  ExpectNear(child.transform().forward(), {1, 0, 0});
  ExpectNear(child.transform().lossyScale(), {2, 2, 2});
  ExpectNear(parent.transform().InverseTransformPoint(child.transform().position()), {0, 0, 1});
}

TEST_F(TransformTest, ParentingKeepsWorldPoseOrLocalValuesAsAsked) {
  parent.transform().SetPosition({5, 0, 0});
  parent.transform().SetEulerAngles({0, 90, 0});
  child.transform().SetPosition({5, 0, 3});

  child.transform().SetParent(&parent.transform(), true);
  ExpectNear(child.transform().position(), {5, 0, 3});
  // The world offset from the parent is (0, 0, 3); undoing the 90-degree yaw turns +Z to -X.
  ExpectNear(child.transform().localPosition(), {-3, 0, 0});

  // With false the local numbers stay, so (-3, 0, 0) now reads as a world position and the child
  // jumps.
  child.transform().SetParent(nullptr, false);
  ExpectNear(child.transform().position(), {-3, 0, 0});
  EXPECT_EQ(child.parent(), nullptr);
  EXPECT_EQ(scene.rootCount(), 2);
}

TEST_F(TransformTest, MovingTheParentMovesCachedChildren) {
  child.transform().SetParent(&parent.transform());
  child.transform().SetLocalPosition({1, 0, 0});
  // Reading here lets the world position be cached, so the next check fails if moving the parent
  // does not refresh it.
  ExpectNear(child.transform().position(), {1, 0, 0});
  parent.transform().SetPosition({0, 4, 0});
  ExpectNear(child.transform().position(), {1, 4, 0});
}

TEST_F(TransformTest, SiblingOrderAndFindByPath) {
  pv::SceneObject& a = scene.CreateObject("A", &parent.transform());
  pv::SceneObject& b = scene.CreateObject("B", &parent.transform());
  scene.CreateObject("Deep", &b.transform());
  EXPECT_EQ(b.transform().GetSiblingIndex(), 1);
  b.transform().SetAsFirstSibling();
  EXPECT_EQ(&parent.transform().GetChild(0), &b.transform());
  EXPECT_EQ(a.transform().GetSiblingIndex(), 1);

  // The transform's path starts below the transform itself, the scene's path at a root object.
  EXPECT_EQ(&parent.transform().Find("B/Deep")->sceneObject(), scene.Find("Parent/B/Deep"));
  EXPECT_EQ(parent.transform().Find("B/Missing"), nullptr);
}

TEST_F(TransformTest, RefusesToParentUnderItsOwnDescendant) {
  child.transform().SetParent(&parent.transform());
  // Accepting this would close a loop, and a walk up the parents would never end.
  EXPECT_THROW(parent.transform().SetParent(&child.transform()), std::logic_error);
}

}  // namespace
