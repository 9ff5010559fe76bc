// A headless engine with the physics world attached, and quick ways to build bodies and colliders.
#pragma once

#include <string>
#include <vector>

#include "common/test_engine.h"
#include "platform/engine/scene_object.h"
#include "platform/physics/collision_listener.h"
#include "platform/physics/colliders.h"
#include "platform/physics/hinge_joint.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace pv::physics::test {

class Stage {
 public:
  Stage() : world(Attach(engine.engine())) {}

  // The position is set before the caller adds components, so bodies and colliders start out in
  // place.
  SceneObject& Object(std::string name, const Vec3& position) {
    SceneObject& object = engine->CreateObject(std::move(name));
    object.transform().SetPosition(position);
    return object;
  }
  // Without a Rigidbody the collider stays where it is put.
  BoxCollider& StaticBox(std::string name, const Vec3& position, const Vec3& size = Vec3(1)) {
    auto& box = Object(std::move(name), position).AddComponent<BoxCollider>();
    box.SetSize(size);
    return box;
  }
  Rigidbody& Box(std::string name, const Vec3& position, const Vec3& size = Vec3(1), float mass = 1) {
    SceneObject& object = Object(std::move(name), position);
    auto& body = object.AddComponent<Rigidbody>();
    body.SetMass(mass);
    object.AddComponent<BoxCollider>().SetSize(size);
    return body;
  }
  // The centre is at -0.5 and the box is 1 high, so its top is at y = 0 and a unit box rests with
  // its centre at 0.5.
  BoxCollider& Floor() { return StaticBox("Floor", Vec3(0, -0.5f, 0), Vec3(100, 1, 100)); }

  // Must stay declared before world, which the constructor gets by attaching physics to this
  // engine.
  pv::testing::TestEngine engine;
  PhysicsWorld& world;
};

// Writes every contact call it hears as "<call> <other object's name>".
class Recorder : public Component, public ICollisionListener {
 public:
  void OnTriggerEnter(Collider& other) override { Note("trigger enter", other); }
  void OnTriggerStay(Collider& other) override { Note("trigger stay", other); }
  void OnTriggerExit(Collider& other) override { Note("trigger exit", other); }
  void OnCollisionEnter(const Collision& c) override {
    Note("collision enter", c.collider);
    lastNormal = c.normal;
  }
  void OnCollisionExit(const Collision& c) override { Note("collision exit", c.collider); }

  // The calls with repeats of the same call in a row folded into one.
  std::vector<std::string> Folded() const {
    std::vector<std::string> out;
    for (const auto& call : calls) {
      // Only neighbours fold: stay, stay, exit, stay becomes stay, exit, stay. This keeps the
      // result from depending on how many steps a contact lasted.
      if (out.empty() || out.back() != call) out.push_back(call);
    }
    return out;
  }

  std::vector<std::string> calls;
  // Holds the normal of the latest collision entry, and zero until there is one.
  Vec3 lastNormal{0};

 private:
  // Objects are told apart by name alone, so calls about two objects of the same name look like
  // repeats and fold together.
  void Note(const char* what, Collider& other) { calls.push_back(std::string(what) + " " + other.sceneObject().name()); }
};

}  // namespace pv::physics::test
