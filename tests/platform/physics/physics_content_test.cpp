// Physics components written in template JSON, and the project file's layers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "physics_fixture.h"
#include "platform/assets/content.h"

namespace pv::physics::test {
namespace {

// Builds a small project in a temporary folder, so layers and components go through real files and
// the content loader.
class PhysicsContentTest : public ::testing::Test {
 protected:
  PhysicsContentTest() {
    Write("project.json", R"({"scenes": ["Main"],
      "physics": {"layers": ["Default", "Ground", "Wall"], "ignoreCollisions": [["Ground", "Wall"]]}})");
    // project.json is written first, so it is there whenever Content reads it.
    engine->AddSubsystem(std::make_unique<assets::Content>(engine.engine(), root.path()));
  }
  void Write(const std::string& path, const std::string& text) {
    std::filesystem::path file = root.path() / path;
    // An ofstream does not create missing folders such as "templates".
    std::filesystem::create_directories(file.parent_path());
    // The unnamed stream closes at the end of this statement, so the file is complete when the
    // test loads it.
    std::ofstream(file) << text;
  }

  // Declared before the engine, so the folder is removed only after the engine and its Content are
  // gone.
  pv::testing::TempDir root;
  pv::testing::TestEngine engine;
};

TEST_F(PhysicsContentTest, ReadsTheProjectLayersAndBuildsBodiesFromTemplates) {
  // Arm is kinematic and so gives the hinge a mount that does not fall.
  Write("templates/Rig.json", R"({"kind": "template", "root": {"name": "Rig", "children": [
    {"name": "Floor", "layer": "Ground", "position": [0, -0.5, 0],
     "components": [{"type": "BoxCollider", "fields": {"size": [20, 1, 20]}}]},
    {"name": "Arm", "position": [0, 3, 0],
     "components": [{"type": "Rigidbody", "fields": {"isKinematic": true}},
                    {"type": "BoxCollider", "fields": {"size": [0.2, 0.2, 0.2], "isTrigger": true}}]},
    {"name": "Wheel", "position": [1, 3, 0],
     "components": [{"type": "Rigidbody", "fields": {"mass": 2, "angularDrag": 0}},
                    {"type": "CylinderCollider", "fields": {"radius": 0.45, "height": 0.4, "direction": "X"}},
                    {"type": "HingeJoint", "fields": {"connectedBody": "@Rig/Arm", "axis": [1, 0, 0], "useMotor": true,
                      "motor": {"targetVelocity": 90, "force": 50}}}]}]}})");
  PhysicsWorld& world = Attach(engine.engine());
  // Layer numbers follow the order of the project's list: Default 0, Ground 1, Wall 2. The ignored
  // pair is therefore 1 and 2.
  EXPECT_EQ(world.layers().NameToLayer("Wall"), 2);
  EXPECT_FALSE(world.layers().Collide(1, 2));
  EXPECT_TRUE(world.layers().Collide(1, 1));

  auto& content = engine->GetSubsystem<assets::Content>();
  SceneObject& rig = content.Instantiate(*content.LoadTemplate("templates/Rig.json"));
  SceneObject& wheel = rig.transform().Find("Wheel")->sceneObject();
  auto& hinge = *wheel.GetComponent<HingeJoint>();
  // The text "@Rig/Arm" must have become a pointer to the body in this very instance.
  EXPECT_EQ(hinge.connectedBody(), rig.transform().Find("Arm")->sceneObject().GetComponent<Rigidbody>());
  EXPECT_EQ(hinge.motor(), (JointMotor{.targetVelocity = 90, .force = 50}));
  EXPECT_FLOAT_EQ(wheel.GetComponent<CylinderCollider>()->radius(), 0.45f);
  EXPECT_EQ(wheel.GetComponent<CylinderCollider>()->direction(), Axis::X);

  engine.Seconds(1);
  EXPECT_NEAR(hinge.velocity(), 90, 3);
  EXPECT_NEAR(wheel.transform().position().y, 3, 0.05f);  // held by the hinge, not fallen
  // Arm lies on this ray at height 3, above Floor; the mask lets in only Ground, so Floor is the
  // hit.
  auto hit = world.Raycast(Vec3(0, 10, 0), Vec3(0, -1, 0), kInfinity, world.layers().GetMask({"Ground"}));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->sceneObject().name(), "Floor");
}

}  // namespace
}  // namespace pv::physics::test
