// Scenes in the headless engine: bodies fall, rest, roll, fly and report their contacts.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "physics_fixture.h"
#include "platform/engine/log.h"

namespace pv::physics::test {
namespace {

using ::testing::ElementsAre;

TEST(PhysicsScene, BoxFallsAndRestsOnTheFloorAndBothSidesHearTheCollision) {
  Stage s;
  auto& floorHears = s.Floor().sceneObject().AddComponent<Recorder>();
  Rigidbody& box = s.Box("Box", Vec3(0, 3, 0));
  auto& boxHears = box.sceneObject().AddComponent<Recorder>();

  s.engine.Seconds(0.5);
  EXPECT_LT(box.transform().position().y, 2.5f);
  EXPECT_LT(box.velocity().y, -3.f);
  EXPECT_TRUE(boxHears.calls.empty());

  s.engine.Seconds(3);
  EXPECT_NEAR(box.transform().position().y, 0.5f, 0.02f);
  EXPECT_NEAR(glm::length(box.velocity()), 0, 0.05f);
  EXPECT_LT(math::Angle(box.transform().rotation(), math::Identity()), 1.f);
  EXPECT_THAT(boxHears.Folded(), ElementsAre("collision enter Floor"));
  EXPECT_THAT(floorHears.Folded(), ElementsAre("collision enter Box"));
  EXPECT_NEAR(boxHears.lastNormal.y, 1, 1e-3f);  // from the floor toward the box
  EXPECT_NEAR(floorHears.lastNormal.y, -1, 1e-3f);

  // Disabling a side ends the contact for the other.
  box.sceneObject().GetComponent<BoxCollider>()->SetEnabled(false);
  s.engine.Frames(3);
  EXPECT_THAT(floorHears.Folded(), ElementsAre("collision enter Box", "collision exit Box"));
}

TEST(PhysicsScene, LayersThatDoNotCollideFallThrough) {
  Stage s;
  s.world.layers().SetName(8, "Ghost");
  s.world.layers().SetCollide(0, 8, false);
  s.Floor();
  Rigidbody& ghost = s.Box("Ghost", Vec3(0, 1, 0));
  ghost.sceneObject().SetLayer(8);
  Rigidbody& solid = s.Box("Solid", Vec3(3, 1, 0));
  s.engine.Seconds(1.5);
  EXPECT_LT(ghost.transform().position().y, -2.f);
  EXPECT_NEAR(solid.transform().position().y, 0.5f, 0.02f);
}

TEST(PhysicsScene, SettingADynamicBodysTransformTeleportsIt) {
  Stage s;
  s.Floor();
  Rigidbody& box = s.Box("Box", Vec3(0, 0.5f, 0));
  s.engine.Seconds(0.5);
  box.transform().SetPosition(Vec3(10, 4, 0));
  s.engine.Seconds(0.1);
  EXPECT_NEAR(box.transform().position().x, 10, 1e-3f);
  EXPECT_LT(box.transform().position().y, 4.f);
  EXPECT_GT(box.transform().position().y, 3.5f);
}

// Along +Z: a trigger at 3, a wall at 5, a default-layer box at 10, another wall at 15, and a dynamic
// body at 20 whose collider sits on a child object on the wall layer.
class RaycastScene : public ::testing::Test {
 protected:
  void SetUp() override {
    s.world.layers().SetName(9, "Wall");
    s.StaticBox("Trigger", Vec3(0, 0, 3)).SetTrigger(true);
    s.StaticBox("Wall5", Vec3(0, 0, 5)).sceneObject().SetLayer(9);
    s.StaticBox("Box10", Vec3(0, 0, 10));
    s.StaticBox("Wall15", Vec3(0, 0, 15)).sceneObject().SetLayer(9);
    SceneObject& body = s.Object("Body20", Vec3(0, 0, 20));
    body.AddComponent<Rigidbody>().SetUseGravity(false);
    SceneObject& part = body.scene()->CreateObject("Part20", &body.transform());
    part.SetLayer(9);
    part.AddComponent<BoxCollider>();
  }
  Stage s;
};

TEST_F(RaycastScene, PicksTheNearestColliderOnTheAskedLayers) {
  LayerMask wall = s.world.layers().GetMask({"Wall"});
  LayerMask defaults = s.world.layers().GetMask({"Default"});
  struct Case {
    const char* what;
    Vec3 origin;
    float maxDistance;
    LayerMask mask;
    QueryTriggers triggers;
    const char* expected;  // nullptr: no hit
    float distance;
  };
  const Case cases[] = {
      {"triggers count by default", Vec3(0), kInfinity, kAllLayers, QueryTriggers::Collide, "Trigger", 2.5f},
      {"without triggers", Vec3(0), kInfinity, kAllLayers, QueryTriggers::Ignore, "Wall5", 4.5f},
      {"default layer only", Vec3(0), kInfinity, defaults, QueryTriggers::Ignore, "Box10", 9.5f},
      {"walls behind the origin are not seen", Vec3(0, 0, 12), kInfinity, wall, QueryTriggers::Ignore, "Wall15", 2.5f},
      {"a body's child collider on its layer", Vec3(0, 0, 17), kInfinity, wall, QueryTriggers::Ignore, "Part20", 2.5f},
      {"too short", Vec3(0), 4.f, kAllLayers, QueryTriggers::Ignore, nullptr, 0},
      {"a mask of nothing", Vec3(0), kInfinity, 0, QueryTriggers::Collide, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto hit = s.world.Raycast(c.origin, Vec3(0, 0, 2), c.maxDistance, c.mask, c.triggers);
    if (!c.expected) {
      EXPECT_FALSE(hit);
      continue;
    }
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->sceneObject().name(), c.expected);
    EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
    EXPECT_NEAR(hit->point.z, c.origin.z + c.distance, 1e-3f);
    EXPECT_NEAR(hit->normal.z, -1, 1e-3f);
  }
}

TEST_F(RaycastScene, HitsNameTheBodyAndRaycastAllSortsByDistance) {
  auto hit = s.world.Raycast(Vec3(0, 0, 17), Vec3(0, 0, 1));
  ASSERT_TRUE(hit);
  ASSERT_TRUE(hit->rigidbody);
  EXPECT_EQ(hit->rigidbody->sceneObject().name(), "Body20");

  std::vector<std::string> names;
  for (const RaycastHit& h : s.world.RaycastAll(Vec3(0), Vec3(0, 0, 1))) names.push_back(h.collider->sceneObject().name());
  EXPECT_THAT(names, ElementsAre("Trigger", "Wall5", "Box10", "Wall15", "Part20"));
  EXPECT_FALSE(s.world.Raycast(Vec3(0), Vec3(0)));
}

TEST(PhysicsScene, TriggersReportEnterStayAndExitToBothSidesAndTheBody) {
  Stage s;
  s.world.layers().SetName(10, "Unseen");
  s.world.layers().SetCollide(0, 10, false);
  BoxCollider& zone = s.StaticBox("Zone", Vec3(0), Vec3(2));
  zone.SetTrigger(true);
  auto& zoneHears = zone.sceneObject().AddComponent<Recorder>();

  // A kinematic mover whose sphere sits on a child object: both objects hear the trigger.
  SceneObject& mover = s.Object("Mover", Vec3(-4, 0, 0));
  mover.AddComponent<Rigidbody>().SetKinematic(true);
  SceneObject& ball = mover.scene()->CreateObject("Ball", &mover.transform());
  ball.AddComponent<SphereCollider>();
  auto& moverHears = mover.AddComponent<Recorder>();
  auto& ballHears = ball.AddComponent<Recorder>();
  // Another on a layer the zone ignores.
  Rigidbody& unseen = s.Box("Unseen", Vec3(-4, 0, 0));
  unseen.SetKinematic(true);
  unseen.sceneObject().SetLayer(10);

  for (int i = 0; i <= 80; ++i) {
    float x = -4 + 0.1f * float(i);
    mover.transform().SetPosition(Vec3(x, 0, 0));
    unseen.MovePosition(Vec3(x, 0, 0));
    s.engine.Frames(2);
  }
  EXPECT_THAT(zoneHears.Folded(), ElementsAre("trigger enter Ball", "trigger stay Ball", "trigger exit Ball"));
  EXPECT_THAT(moverHears.Folded(), ElementsAre("trigger enter Zone", "trigger stay Zone", "trigger exit Zone"));
  EXPECT_EQ(ballHears.calls, moverHears.calls);
  EXPECT_GT(std::count(zoneHears.calls.begin(), zoneHears.calls.end(), "trigger stay Ball"), 20);
  EXPECT_NEAR(unseen.transform().position().x, 4, 1e-4f);
}

// A chassis on four wheels, each on a motor-driven hinge. The wheels are the chassis's children
// with bodies of their own: each body writes its own pose, the chassis first.
struct Car {
  Car(Stage& s, float degreesPerSecond) : chassis(s.Box("Chassis", Vec3(0, 1, 0), Vec3(2, 0.5f, 4), 20)) {
    for (int i = 0; i < 4; ++i) {
      float x = (i & 1) ? 1.25f : -1.25f, z = (i & 2) ? 1.5f : -1.5f;
      SceneObject& wheel = chassis.sceneObject().scene()->CreateObject("Wheel", &chassis.transform());
      wheel.transform().SetPosition(Vec3(x, 0.6f, z));
      wheel.AddComponent<Rigidbody>().SetMass(2);
      auto& shape = wheel.AddComponent<CylinderCollider>();
      shape.SetDirection(Axis::X);
      shape.SetRadius(0.45f);
      shape.SetHeight(0.4f);
      auto& hinge = wheel.AddComponent<HingeJoint>();
      hinge.SetConnectedBody(&chassis);
      hinge.SetAxis(Vec3(1, 0, 0));
      hinge.SetUseMotor(true);
      hinge.SetMotor({.targetVelocity = degreesPerSecond, .force = 200});
      hinges.push_back(&hinge);
    }
  }
  Rigidbody& chassis;
  std::vector<HingeJoint*> hinges;
};

TEST(PhysicsScene, MotorDrivenHingeWheelsTurnAtTheirTargetSpeedAndDriveTheCar) {
  Stage s;
  s.Floor();
  Car car(s, 360);
  s.engine.Seconds(3);
  for (HingeJoint* hinge : car.hinges) {
    EXPECT_NEAR(hinge->velocity(), 360, 15);
    // Still where the hinge holds it beside the chassis.
    Vec3 local = car.chassis.transform().InverseTransformPoint(hinge->transform().position());
    EXPECT_NEAR(std::abs(local.x), 1.25f, 0.02f);
    EXPECT_NEAR(std::abs(local.z), 1.5f, 0.02f);
  }
  // A positive turn about +X rolls the wheels toward +Z (forward); one turn a second is 2.8 m.
  float z = car.chassis.transform().position().z;
  EXPECT_GT(z, 4.f);
  EXPECT_GT(car.chassis.transform().up().y, 0.99f);  // upright, on its wheels

  // The motor is a value: read it, change it, give it back.
  for (HingeJoint* hinge : car.hinges) {
    JointMotor motor = hinge->motor();
    EXPECT_EQ(motor, (JointMotor{.targetVelocity = 360, .force = 200}));
    motor.targetVelocity = -180;
    hinge->SetMotor(motor);
  }
  s.engine.Seconds(3);
  for (HingeJoint* hinge : car.hinges) EXPECT_NEAR(hinge->velocity(), -180, 15);
  EXPECT_LT(car.chassis.transform().position().z, z);

  // Motors off: the car rolls on and slows down only by friction and drag.
  for (HingeJoint* hinge : car.hinges) hinge->SetUseMotor(false);
  s.engine.Seconds(0.1);
  for (HingeJoint* hinge : car.hinges) EXPECT_LT(hinge->velocity(), 0.f);
}

TEST(PhysicsScene, ExplosionPushesBodiesAwayWithLinearFallOff) {
  Stage s;
  auto floating = [&](const char* name, Vec3 position) -> Rigidbody& {
    Rigidbody& body = s.Box(name, position);
    body.SetUseGravity(false);
    return body;
  };
  // Nearest faces at 1.5, 3.5 and 7.5 from the centre; the radius is 6.
  Rigidbody& near = floating("Near", Vec3(2, 0, 0));
  Rigidbody& middle = floating("Middle", Vec3(0, 0, -4));
  Rigidbody& far = floating("Far", Vec3(-8, 0, 0));
  Rigidbody& lifted = floating("Lifted", Vec3(0, 0, 2));
  for (Rigidbody* body : {&near, &middle, &far}) body->AddExplosionForce(600, Vec3(0), 6, 0, ForceMode::Impulse);
  lifted.AddExplosionForce(600, Vec3(0), 6, 1, ForceMode::Impulse);

  EXPECT_NEAR(near.velocity().x, 600 * (1 - 1.5f / 6), 0.01f);
  EXPECT_NEAR(middle.velocity().z, -600 * (1 - 3.5f / 6), 0.01f);
  EXPECT_EQ(far.velocity(), Vec3(0));
  // A lowered centre gives a lift as well as a push.
  EXPECT_GT(lifted.velocity().y, 100.f);
  EXPECT_GT(lifted.velocity().z, 100.f);

  s.engine.Seconds(0.1);
  EXPECT_GT(near.transform().position().x, 2 + 40.f);
  EXPECT_EQ(far.transform().position(), Vec3(-8, 0, 0));
}

TEST(PhysicsScene, KinematicBodyMadeDynamicAndGivenAVelocityChangeFlies) {
  Stage s;
  s.Floor();
  SceneObject& fork = s.Object("Fork", Vec3(0, 2, 0));
  SceneObject& cargo = fork.scene()->CreateObject("Cargo", &fork.transform());
  auto& body = cargo.AddComponent<Rigidbody>();
  body.SetKinematic(true);
  cargo.AddComponent<BoxCollider>().SetSize(Vec3(0.5f));

  // Carried: it follows its parent and ignores forces.
  fork.transform().SetPosition(Vec3(0, 2, 1));
  body.AddForce(Vec3(0, 100, 0), ForceMode::VelocityChange);
  s.engine.Seconds(1);
  EXPECT_NEAR(cargo.transform().position().y, 2, 1e-4f);
  EXPECT_NEAR(cargo.transform().position().z, 1, 1e-4f);

  body.SetKinematic(false);
  body.AddForce(Vec3(0, 1.2f, 5), ForceMode::VelocityChange);
  body.AddTorque(Vec3(0, 0, 5) * 100.f, ForceMode::Acceleration);
  EXPECT_NEAR(body.velocity().z, 5, 1e-4f);
  s.engine.Seconds(0.2);
  EXPECT_NEAR(cargo.transform().position().z, 1 + 5 * 0.2f, 0.05f);
  EXPECT_GT(cargo.transform().position().y, 2.f);  // thrown upward, not yet fallen back
  EXPECT_GT(std::abs(body.angularVelocity().z), 5.f);
  s.engine.Seconds(2);
  EXPECT_NEAR(cargo.transform().position().y, 0.25f, 0.05f);  // landed
}

TEST(PhysicsScene, ForceModesScaleByMassAndStepAsDocumented) {
  struct Case {
    ForceMode mode;
    float expected;  // speed after one step of a 2 kg body given 10 along +Z
  };
  const Case cases[] = {
      {ForceMode::Force, 10.f / 2 * 0.02f},
      {ForceMode::Acceleration, 10 * 0.02f},
      {ForceMode::Impulse, 10.f / 2},
      {ForceMode::VelocityChange, 10},
  };
  Stage s;
  for (const Case& c : cases) {
    Rigidbody& body = s.Box("Body", Vec3(float(int(c.mode)) * 3, 0, 0), Vec3(1), 2);
    body.SetUseGravity(false);
    body.AddForce(Vec3(0, 0, 10), c.mode);
    s.world.Step(0.02f);
    EXPECT_NEAR(body.velocity().z, c.expected, 1e-4f) << int(c.mode);
    // A body frozen along Z takes none of it.
    body.SetVelocity(Vec3(0));
    body.SetConstraints(kFreezePositionZ);
    body.AddForce(Vec3(0, 0, 10), c.mode);
    s.world.Step(0.02f);
    EXPECT_EQ(body.velocity().z, 0) << int(c.mode);
  }
  // Relative forces take the body's axes: turned a quarter about Y, its forward is +X.
  Rigidbody& turned = s.Box("Turned", Vec3(0, 0, 10));
  turned.SetUseGravity(false);
  turned.transform().SetRotation(math::AngleAxis(90, math::Up()));
  turned.AddRelativeForce(Vec3(0, 0, 3), ForceMode::VelocityChange);
  EXPECT_NEAR(turned.velocity().x, 3, 1e-4f);
  EXPECT_NEAR(turned.velocity().z, 0, 1e-4f);
}

TEST(PhysicsScene, AFreeSpinningMotorDrivesButNeverBrakes) {
  for (bool freeSpin : {false, true}) {
    SCOPED_TRACE(freeSpin ? "free spin" : "braking");
    Stage s;
    Rigidbody& wheel = s.Box("Wheel", Vec3(0, 5, 0));
    wheel.SetUseGravity(false);
    wheel.SetAngularDrag(0);
    auto& hinge = wheel.sceneObject().AddComponent<HingeJoint>();  // held to the world
    hinge.SetAxis(Vec3(1, 0, 0));
    hinge.SetUseMotor(true);
    hinge.SetMotor({.targetVelocity = 90, .force = 100, .freeSpin = freeSpin});
    s.engine.Seconds(0.5);
    EXPECT_NEAR(hinge.velocity(), 90, 2);
    // Spun up by hand to twice the target: a braking motor pulls it back, a free one lets it run.
    wheel.SetAngularVelocity(Vec3(180 * math::kDeg2Rad, 0, 0));
    s.engine.Seconds(0.5);
    EXPECT_NEAR(hinge.velocity(), freeSpin ? 180 : 90, 2);
  }
}

TEST(PhysicsScene, CollidersShareTheBodysMassByVolume) {
  Stage s;
  SceneObject& object = s.Object("Body", Vec3(0, 5, 0));
  auto& body = object.AddComponent<Rigidbody>();
  body.SetUseGravity(false);
  SceneObject& small = object.scene()->CreateObject("Small", &object.transform());
  small.transform().SetLocalPosition(Vec3(-1, 0, 0));
  small.AddComponent<BoxCollider>();
  auto& big = object.AddComponent<BoxCollider>();
  big.SetSize(Vec3(2));
  big.SetCenter(Vec3(1, 0, 0));
  // Volumes 1 and 8: the centre of mass lies eight ninths of the way toward the big box.
  Vec3 com = body.worldCenterOfMass();
  EXPECT_NEAR(com.x, (8.f - 1.f) / 9.f, 1e-4f);
  EXPECT_NEAR(com.y, 5, 1e-4f);
  // A push through the centre of mass moves the object without turning it.
  body.AddForce(Vec3(0, 0, 1), ForceMode::VelocityChange);
  s.engine.Seconds(1);
  EXPECT_NEAR(object.transform().position().z, 1, 0.03f);
  EXPECT_NEAR(object.transform().position().x, 0, 1e-4f);
  EXPECT_LT(math::Angle(object.transform().rotation(), math::Identity()), 0.01f);
}

TEST(PhysicsScene, ShapesTakeTheirSizeAxisAndScale) {
  struct Case {
    const char* what;
    std::function<void(SceneObject&)> add;
    float scale;
    float top;  // height of the shape's top above the object's origin
  };
  const Case cases[] = {
      {"box", [](SceneObject& o) { o.AddComponent<BoxCollider>().SetSize(Vec3(1, 2, 1)); }, 1, 1},
      {"box centred higher", [](SceneObject& o) { o.AddComponent<BoxCollider>().SetCenter(Vec3(0, 1, 0)); }, 1, 1.5f},
      {"sphere", [](SceneObject& o) { o.AddComponent<SphereCollider>().SetRadius(0.75f); }, 1, 0.75f},
      {"capsule upright", [](SceneObject& o) { o.AddComponent<CapsuleCollider>(); }, 1, 1},
      {"capsule lying along X", [](SceneObject& o) { o.AddComponent<CapsuleCollider>().SetDirection(Axis::X); }, 1, 0.5f},
      {"cylinder", [](SceneObject& o) { o.AddComponent<CylinderCollider>().SetHeight(3); }, 1, 1.5f},
      {"cylinder along Z", [](SceneObject& o) { o.AddComponent<CylinderCollider>().SetDirection(Axis::Z); }, 1, 0.5f},
      {"scaled box", [](SceneObject& o) { o.AddComponent<BoxCollider>(); }, 2, 1},
      {"scaled capsule", [](SceneObject& o) { o.AddComponent<CapsuleCollider>(); }, 3, 3},
      {"mesh", [](SceneObject& o) {
         o.AddComponent<MeshCollider>().SetMesh({{-1, 0.25f, -1}, {1, 0.25f, -1}, {1, 0.25f, 1}, {-1, 0.25f, 1}}, {0, 1, 2, 0, 2, 3});
       }, 2, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Stage s;
    SceneObject& object = s.Object("Shape", Vec3(0, 5, 0));
    object.transform().SetLocalScale(Vec3(c.scale));
    c.add(object);
    auto hit = s.world.Raycast(Vec3(0, 20, 0), Vec3(0, -1, 0));
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, 5 + c.top, 0.01f);
    EXPECT_NEAR(hit->normal.y, 1, 1e-3f);
  }
}

TEST(PhysicsScene, BoxRestsOnAStaticMesh) {
  Stage s;
  // A 20 × 20 ramp-free floor of two triangles, wound either way.
  s.Object("Ground", Vec3(0)).AddComponent<MeshCollider>().SetMesh({{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}},
                                                                   {0, 1, 2, 0, 3, 2});
  Rigidbody& box = s.Box("Box", Vec3(2, 3, 1));
  s.engine.Seconds(3);
  EXPECT_NEAR(box.transform().position().y, 0.5f, 0.03f);
}

TEST(PhysicsScene, MeshTrianglesNamingMissingVerticesAreSkippedWithAnError) {
  Stage s;
  LogCapture log;
  s.Object("Ground", Vec3(0)).AddComponent<MeshCollider>().SetMesh({{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}}, {0, 1, 2, 0, 2, 7});
  auto hit = s.world.Raycast(Vec3(0.5f, 5, -0.5f), Vec3(0, -1, 0));
  EXPECT_TRUE(hit);
  EXPECT_EQ(log.Count(LogLevel::Error, "MeshCollider on 'Ground': triangle 1 names a vertex that does not exist"), 1);
}

}  // namespace
}  // namespace pv::physics::test
