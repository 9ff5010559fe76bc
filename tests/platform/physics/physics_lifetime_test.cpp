// Runs that repeat exactly, and components that come and go while the world is busy with them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "physics_fixture.h"

namespace pv::physics::test {
namespace {

// A pile of tumbling boxes and a motor-driven car, run for two seconds; every body's final pose.
std::vector<float> RunPile() {
  Stage s;
  s.Floor();
  std::vector<Rigidbody*> bodies;
  for (int i = 0; i < 30; ++i) {
    int x = i % 5, z = (i / 5) % 3, y = i / 15;
    Rigidbody& box = s.Box("Box", Vec3(float(x) * 1.1f - 2.2f + 0.05f * float(y), 2 + float(y) * 1.2f, float(z) * 1.1f + 0.03f * float(x)));
    box.transform().SetRotation(math::AngleAxis(6.f * float(i), math::Up()));
    bodies.push_back(&box);
  }
  SceneObject& chassis = s.Object("Chassis", Vec3(0, 1, -10));
  auto& chassisBody = chassis.AddComponent<Rigidbody>();
  chassisBody.SetMass(20);
  chassis.AddComponent<BoxCollider>().SetSize(Vec3(2, 0.5f, 4));
  bodies.push_back(&chassisBody);
  for (int i = 0; i < 4; ++i) {
    SceneObject& wheel = s.Object("Wheel", Vec3((i & 1) ? 1.25f : -1.25f, 0.6f, (i & 2) ? -8.5f : -11.5f));
    bodies.push_back(&wheel.AddComponent<Rigidbody>());
    auto& shape = wheel.AddComponent<CylinderCollider>();
    shape.SetDirection(Axis::X);
    shape.SetRadius(0.45f);
    auto& hinge = wheel.AddComponent<HingeJoint>();
    hinge.SetConnectedBody(&chassisBody);
    hinge.SetUseMotor(true);
    hinge.SetMotor({.targetVelocity = 300, .force = 100});
  }
  s.engine.Seconds(2);
  std::vector<float> out;
  for (Rigidbody* body : bodies) {
    Vec3 p = body->transform().position();
    Quat q = body->transform().rotation();
    out.insert(out.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
  }
  return out;
}

TEST(PhysicsLifetime, TwoRunsOfTheSameSceneEndTheSame) {
  std::vector<float> first = RunPile();
  std::vector<float> second = RunPile();
  EXPECT_EQ(first, second);  // bit for bit
}

// Runs a callback on the first trigger entry it hears.
class OnEnter : public Component, public ICollisionListener {
 public:
  std::function<void(Collider&)> action;
  void OnTriggerEnter(Collider& other) override {
    if (auto run = std::exchange(action, nullptr)) run(other);
  }
};

TEST(PhysicsLifetime, ContactCallsMayDestroyAndCreateBodies) {
  Stage s;
  s.Floor();
  BoxCollider& zone = s.StaticBox("Zone", Vec3(0, 2, 0), Vec3(4, 1, 4));
  zone.SetTrigger(true);
  Rigidbody& falling = s.Box("Falling", Vec3(0, 4, 0));
  auto& hears = falling.sceneObject().AddComponent<Recorder>();
  Rigidbody* spawned = nullptr;
  zone.sceneObject().AddComponent<OnEnter>().action = [&](Collider& other) {
    // The body whose collider entered goes at once; a new one takes its place.
    s.engine->DestroyImmediate(other.sceneObject());
    spawned = &s.Box("Spawned", Vec3(5, 4, 0));
  };
  s.engine.Seconds(3);
  ASSERT_NE(spawned, nullptr);
  EXPECT_NEAR(spawned->transform().position().y, 0.5f, 0.02f);
  EXPECT_FALSE(s.world.Raycast(Vec3(0, 10, 0), Vec3(0, -1, 0), kInfinity, kAllLayers, QueryTriggers::Ignore)->rigidbody);
  (void)hears;  // destroyed with its object: it must not be called afterwards (checked by sanitizers)
}

TEST(PhysicsLifetime, DestroyingOrDisablingPiecesMidRunLeavesTheRestWorking) {
  Stage s;
  s.Floor();
  Rigidbody& anchor = s.Box("Anchor", Vec3(0, 3, 0));
  anchor.SetKinematic(true);
  Rigidbody& swinging = s.Box("Swinging", Vec3(2, 3, 0));
  auto& hinge = swinging.sceneObject().AddComponent<HingeJoint>();
  hinge.SetConnectedBody(&anchor);
  hinge.SetAnchor(Vec3(-1, 0, 0));
  hinge.SetAxis(Vec3(0, 0, 1));
  s.engine.Seconds(1);
  EXPECT_GT(swinging.transform().position().y, 1.5f);  // hangs from the hinge

  // The connected body goes: the hinge holds to the world where it was.
  s.engine->Destroy(anchor.sceneObject());
  s.engine.Seconds(1);
  EXPECT_GT(swinging.transform().position().y, 1.5f);
  // The hinge goes: the body falls.
  hinge.SetEnabled(false);
  s.engine.Seconds(2);
  EXPECT_NEAR(swinging.transform().position().y, 0.5f, 0.05f);

  // A disabled collider is not hit and not felt; enabled again, it is.
  auto* box = swinging.sceneObject().GetComponent<BoxCollider>();
  Vec3 above = swinging.transform().position() + Vec3(0, 10, 0);
  box->SetEnabled(false);
  EXPECT_FALSE(s.world.Raycast(above, Vec3(0, -1, 0), 9.8f));
  box->SetEnabled(true);
  EXPECT_TRUE(s.world.Raycast(above, Vec3(0, -1, 0), 9.8f));
}

}  // namespace
}  // namespace pv::physics::test
