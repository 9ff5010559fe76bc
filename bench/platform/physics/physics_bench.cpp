// The physics layer against bare Bullet on the same world, and ray casts.
//
// The world (as in the shared physics floor program): a static ground, 60 dynamic 1 m boxes in a
// 5 × 4 × 3 grid, slightly turned so that they tumble into a pile, and a car of a 20 kg chassis on
// four 2 kg cylinder wheels held by motor-driven hinges. Every body stays awake. Both sides take
// 0.02 s steps and run the same number of them from a fresh world, so they simulate the same states:
// the bare side calls stepSimulation, ours runs headless engine frames of one fixed step each
// (transform sync in and out, the step, contact bookkeeping, the frame loop around it).
// BM_OursOverBare interleaves the two and reports the ratio, the figure that counts.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <memory>
#include <random>
#include <vector>

#include "common/test_engine.h"
#include "platform/engine/scene_object.h"
#include "platform/physics/colliders.h"
#include "platform/physics/hinge_joint.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace {

using namespace pv;
using namespace pv::physics;

constexpr int kBoxes = 60;
constexpr float kStep = 0.02f;
constexpr int kSteps = 1500;  // 30 s: the fall, the pile, the car driving off
constexpr float kFriction = 0.8f;

struct BoxPlace {
  btVector3 position;
  float yaw;  // radians
};
BoxPlace PlaceOfBox(int i) {
  int x = i % 5, z = (i / 5) % 4, y = i / 20;
  return {btVector3(float(x) * 1.1f - 2.2f + 0.05f * float(y), 2.0f + float(y) * 1.2f, float(z) * 1.1f - 1.6f + 0.03f * float(x)),
          0.1f * float(i)};
}
btVector3 PlaceOfWheel(int i) { return btVector3((i & 1) ? 1.25f : -1.25f, 0.6f, -10 + ((i & 2) ? 1.5f : -1.5f)); }

// ---- bare Bullet --------------------------------------------------------------------------------

struct BareWorld {
  BareWorld() {
    world.setGravity(btVector3(0, -9.81f, 0));
    btTransform t;
    t.setIdentity();
    t.setOrigin(btVector3(0, -1, 0));
    Add(ground, 0, t);
    for (int i = 0; i < kBoxes; ++i) {
      BoxPlace place = PlaceOfBox(i);
      t.setIdentity();
      t.setOrigin(place.position);
      t.setRotation(btQuaternion(btVector3(0, 1, 0), place.yaw));
      Add(box, 1, t)->setActivationState(DISABLE_DEACTIVATION);
    }
    t.setIdentity();
    t.setOrigin(btVector3(0, 1, -10));
    btRigidBody* chassis = Add(chassisShape, 20, t);
    chassis->setActivationState(DISABLE_DEACTIVATION);
    for (int i = 0; i < 4; ++i) {
      btVector3 at = PlaceOfWheel(i);
      t.setIdentity();
      t.setOrigin(at);
      btRigidBody* wheel = Add(wheelShape, 2, t);
      wheel->setActivationState(DISABLE_DEACTIVATION);
      btVector3 axis(1, 0, 0);
      auto hinge = std::make_unique<btHingeConstraint>(*chassis, *wheel, btVector3(at.x(), -0.4f, at.z() + 10), btVector3(0, 0, 0),
                                                       axis, axis);
      hinge->enableAngularMotor(true, 6.0f, 50.0f);
      world.addConstraint(hinge.get(), true);
      hinges.push_back(std::move(hinge));
    }
  }
  ~BareWorld() {
    for (auto& h : hinges) world.removeConstraint(h.get());
    for (auto& b : bodies) world.removeRigidBody(b.get());
  }
  btRigidBody* Add(btCollisionShape& shape, float mass, const btTransform& t) {
    btVector3 inertia(0, 0, 0);
    if (mass > 0) shape.calculateLocalInertia(mass, inertia);
    motionStates.push_back(std::make_unique<btDefaultMotionState>(t));
    btRigidBody::btRigidBodyConstructionInfo info(mass, motionStates.back().get(), &shape, inertia);
    info.m_friction = kFriction;
    bodies.push_back(std::make_unique<btRigidBody>(info));
    world.addRigidBody(bodies.back().get());
    return bodies.back().get();
  }

  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  btBoxShape ground{btVector3(50, 1, 50)};
  btBoxShape box{btVector3(0.5f, 0.5f, 0.5f)};
  btBoxShape chassisShape{btVector3(1.0f, 0.25f, 2.0f)};
  btCylinderShapeX wheelShape{btVector3(0.2f, 0.45f, 0.45f)};
  std::vector<std::unique_ptr<btDefaultMotionState>> motionStates;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  std::vector<std::unique_ptr<btHingeConstraint>> hinges;
};

void BM_BareBullet_BoxesAndCar(benchmark::State& state) {
  BareWorld bare;
  for (auto _ : state) bare.world.stepSimulation(kStep, 1, kStep);
  btTransform chassis;
  bare.bodies[size_t(kBoxes) + 1]->getMotionState()->getWorldTransform(chassis);
  state.counters["chassis_z"] = chassis.getOrigin().z();
  // Against the 256 pooled manifolds of our world: past them Bullet allocates from the heap.
  state.counters["manifolds"] = bare.world.getDispatcher()->getNumManifolds();
}
BENCHMARK(BM_BareBullet_BoxesAndCar)->Iterations(kSteps)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

// ---- our layer ----------------------------------------------------------------------------------

Vec3 ToVec(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

Rigidbody& Body(Engine& engine, const char* name, Vec3 position, float mass) {
  SceneObject& object = engine.CreateObject(name);
  object.transform().SetPosition(position);
  auto& body = object.AddComponent<Rigidbody>();
  body.SetMass(mass);
  body.SetAngularDrag(0);  // the bare bodies have no damping
  body.SetCanSleep(false);
  return body;
}

EngineConfig OneStepFrames() {
  EngineConfig config;
  config.headlessFrameTime = kStep;
  return config;
}

struct OurWorld {
  OurWorld() {
    Attach(engine.engine());
    SceneObject& ground = engine->CreateObject("Ground");
    ground.transform().SetPosition(Vec3(0, -1, 0));
    auto& groundBox = ground.AddComponent<BoxCollider>();
    groundBox.SetSize(Vec3(100, 2, 100));
    groundBox.SetFriction(kFriction);
    for (int i = 0; i < kBoxes; ++i) {
      BoxPlace place = PlaceOfBox(i);
      Rigidbody& box = Body(engine.engine(), "Box", ToVec(place.position), 1);
      box.transform().SetRotation(math::AngleAxis(place.yaw * math::kRad2Deg, math::Up()));
      box.sceneObject().AddComponent<BoxCollider>().SetFriction(kFriction);
    }
    chassis = &Body(engine.engine(), "Chassis", Vec3(0, 1, -10), 20);
    auto& chassisBox = chassis->sceneObject().AddComponent<BoxCollider>();
    chassisBox.SetSize(Vec3(2, 0.5f, 4));
    chassisBox.SetFriction(kFriction);
    for (int i = 0; i < 4; ++i) {
      Rigidbody& wheel = Body(engine.engine(), "Wheel", ToVec(PlaceOfWheel(i)), 2);
      auto& shape = wheel.sceneObject().AddComponent<CylinderCollider>();
      shape.SetDirection(Axis::X);
      shape.SetRadius(0.45f);
      shape.SetHeight(0.4f);
      shape.SetFriction(kFriction);
      auto& hinge = wheel.sceneObject().AddComponent<HingeJoint>();
      hinge.SetConnectedBody(chassis);
      hinge.SetUseMotor(true);
      // The bare car's hinges run from the chassis to the wheel at +6 rad/s with 50 impulse a step;
      // ours run from the wheel to the chassis, hence the sign.
      hinge.SetMotor({.targetVelocity = -6 * math::kRad2Deg, .force = 50 / kStep});
    }
    engine.Frames(1);  // builds the world; the first frame takes no step
  }
  void Step() { engine->RunFrame(); }

  pv::testing::TestEngine engine{OneStepFrames()};
  Rigidbody* chassis = nullptr;
};

void BM_OurLayer_BoxesAndCar(benchmark::State& state) {
  OurWorld ours;
  for (auto _ : state) ours.Step();
  state.counters["chassis_z"] = ours.chassis->transform().position().z;
}
BENCHMARK(BM_OurLayer_BoxesAndCar)->Iterations(kSteps)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

// The two worlds stepped in turns of ten steps, so that both see the same load on a busy machine;
// reports our time over the bare time for the whole run.
void BM_OursOverBare(benchmark::State& state) {
  for (auto _ : state) {
    BareWorld bare;
    OurWorld ours;
    double bareSeconds = 0, ourSeconds = 0;
    using Clock = std::chrono::steady_clock;
    for (int done = 0; done < kSteps; done += 10) {
      auto t0 = Clock::now();
      for (int i = 0; i < 10; ++i) bare.world.stepSimulation(kStep, 1, kStep);
      auto t1 = Clock::now();
      for (int i = 0; i < 10; ++i) ours.Step();
      auto t2 = Clock::now();
      bareSeconds += std::chrono::duration<double>(t1 - t0).count();
      ourSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    state.counters["ratio"] = ourSeconds / bareSeconds;
    state.counters["bare_us_per_step"] = bareSeconds * 1e6 / kSteps;
    state.counters["our_us_per_step"] = ourSeconds * 1e6 / kSteps;
  }
}
BENCHMARK(BM_OursOverBare)->Iterations(1)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

// ---- ray casts ----------------------------------------------------------------------------------

// 200 boxes on a 20 × 10 grid, two metres apart, half of them moving bodies; rays from random
// points above the ground toward random points across the field, most of them hitting something.
void BM_Raycast200Colliders(benchmark::State& state) {
  pv::testing::TestEngine engine;
  PhysicsWorld& world = Attach(engine.engine());
  for (int i = 0; i < 200; ++i) {
    SceneObject& object = engine->CreateObject("Box");
    object.transform().SetPosition(Vec3(float(i % 20) * 2 - 19, 0.5f, float(i / 20) * 2 - 9));
    if (i % 2) object.AddComponent<Rigidbody>().SetUseGravity(false);
    object.AddComponent<BoxCollider>();
  }
  engine.Frames(2);
  std::mt19937 random(7);
  std::uniform_real_distribution<float> across(-20, 20);
  std::vector<std::pair<Vec3, Vec3>> rays;
  for (int i = 0; i < 256; ++i) {
    Vec3 from(across(random), 3, across(random) * 0.5f - 15);
    Vec3 to(across(random), 0.5f, across(random) * 0.5f);
    rays.emplace_back(from, to - from);
  }
  size_t next = 0;
  int hits = 0;
  for (auto _ : state) {
    auto& [origin, direction] = rays[next++ % rays.size()];
    auto hit = world.Raycast(origin, direction, 100);
    hits += hit.has_value();
    benchmark::DoNotOptimize(hit);
  }
  state.counters["hit_share"] = double(hits) / double(state.iterations());
}
BENCHMARK(BM_Raycast200Colliders);

}  // namespace
