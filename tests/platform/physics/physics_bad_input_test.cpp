// Layers out of range, and pieces missing what they need.
#include <gtest/gtest.h>

#include <stdexcept>

#include "physics_fixture.h"
#include "platform/engine/log.h"

namespace pv::physics::test {
namespace {

TEST(PhysicsLayers, NamesMasksAndTheMatrix) {
  Layers layers;
  EXPECT_EQ(layers.NameToLayer("Default"), 0);
  layers.SetName(3, "Ground");
  layers.SetName(31, "CameraObstacle");
  EXPECT_EQ(layers.GetMask({"Ground", "CameraObstacle", "Nowhere"}), (1u << 3) | (1u << 31));
  EXPECT_EQ(layers.NameToLayer(""), -1);  // unnamed layers are not found by an empty name
  layers.SetCollide(3, 31, false);
  EXPECT_FALSE(layers.Collide(31, 3));  // both ways
  EXPECT_TRUE(layers.Collide(3, 3));
  EXPECT_FALSE(layers.Collide(3, 40));

  try {
    layers.SetName(32, "Beyond");
    FAIL() << "no throw";
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "Layers::SetName(): layer 32 is not in 0..31");
  }
  EXPECT_THROW(layers.SetCollide(-1, 0, true), std::out_of_range);
}

TEST(PhysicsBadInput, AHingeWithoutABodyWarnsOnceAndWaitsForOne) {
  Stage s;
  LogCapture log;
  SceneObject& door = s.Object("Door", Vec3(0, 3, 0));
  door.AddComponent<BoxCollider>();
  auto& hinge = door.AddComponent<HingeJoint>();
  s.engine.Frames(5);
  EXPECT_EQ(log.Count(LogLevel::Warning, "HingeJoint on 'Door': needs an enabled Rigidbody on the same object"), 1);
  EXPECT_EQ(hinge.velocity(), 0);

  // Given a body, the hinge holds it to the world where it is.
  door.AddComponent<Rigidbody>();
  s.engine.Seconds(1);
  EXPECT_NEAR(door.transform().position().y, 3, 0.01f);
}

}  // namespace
}  // namespace pv::physics::test
