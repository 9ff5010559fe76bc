// The physics world: an engine subsystem that steps the rigid bodies, colliders and hinges of every
// scene in fixed steps of Time::kFixedDeltaTime, in the engine's PhysicsStep phase, and sends the
// trigger and collision calls (collision_listener.h) in AfterPhysicsStep. It also answers ray casts
// and holds the layers and their collision matrix. Pointer presses reach colliders through it
// (camera_raycaster.h).
//
// A step: bring the structure up to date (bodies built, colliders joined, hinges made), copy the
// transforms of kinematic bodies, static colliders and triggers (and any teleported dynamic body)
// into the simulation, simulate, write dynamic bodies back to their transforms, parents before
// children, and note which pairs began, went on or stopped touching.
// Same scene, same calls, same results: nothing depends on the clock or on addresses.
//
// The simulation library's objects point back to their components. Components leave the world at
// once when disabled or destroyed; while a step or the contact calls are running, what they leave
// behind is parked and taken out of the simulation after, and bodies added then join after the
// calls. Structure changes (enabling, shapes, masses, hinges) apply lazily: before the next step,
// ray cast, or force that needs the mass.
// Does not: interpolate poses, simulate continuous collision, or break joints.
// Depends on: engine (Engine, Subsystem, Component, SceneObject, Transform, Input), layers.h, Bullet.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"
#include "platform/physics/layers.h"

class btBroadphaseInterface;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btCollisionObject;
class btCollisionShape;
class btConstraintSolver;
class btDiscreteDynamicsWorld;
class btTypedConstraint;
struct btOverlapFilterCallback;

namespace pv::physics {

class CameraRaycaster;
class Collider;
class HingeJoint;
class Rigidbody;

// Whether ray casts see triggers.
enum class QueryTriggers { Ignore, Collide };

struct RaycastHit {
  Handle<Collider> collider;
  Handle<Rigidbody> rigidbody;  // empty for static geometry
  Vec3 point{0, 0, 0};
  Vec3 normal{0, 0, 0};  // the surface normal at the hit, facing the ray
  float distance = 0;    // from the ray's origin
};

constexpr float kInfinity = std::numeric_limits<float>::infinity();

class PhysicsWorld : public Subsystem {
 public:
  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  Engine& engine() const { return engine_; }
  Layers& layers() { return layers_; }
  const Layers& layers() const { return layers_; }
  Vec3 gravity() const;
  void SetGravity(const Vec3& gravity);

  // The nearest collider the ray meets within maxDistance whose object's layer is in the mask.
  // Rays longer than kMaxRayDistance are cut to it. A zero direction hits nothing.
  std::optional<RaycastHit> Raycast(const Vec3& origin, const Vec3& direction, float maxDistance = kInfinity,
                                    LayerMask mask = kDefaultRaycastLayers,
                                    QueryTriggers triggers = QueryTriggers::Collide);
  // Every such collider, nearest first.
  std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance = kInfinity,
                                     LayerMask mask = kDefaultRaycastLayers,
                                     QueryTriggers triggers = QueryTriggers::Collide);
  static constexpr float kMaxRayDistance = 10000;
  // The world's pointer raycaster (the object of the nearest collider under a screen point), for
  // controls that test presses on their colliders themselves.
  CameraRaycaster& pointerRaycaster() const { return *pointerRaycaster_; }

  // One fixed step and its contact calls, as the engine's phases run them; for tools and benchmarks
  // that drive the world without running frames.
  void Step(float seconds);
  void SendContacts();

 private:
  friend class Collider;
  friend class Rigidbody;
  friend class HingeJoint;
  struct Retired;
  struct Pair;
  struct ContactEvent;
  struct LayerFilter;
  struct RayCallback;

  // Registration, from the components' OnEnable / OnDisable.
  void Add(Collider& collider);
  void Remove(Collider& collider);
  void Add(Rigidbody& body);
  void Remove(Rigidbody& body);
  void Add(HingeJoint& joint);
  void Remove(HingeJoint& joint);
  void MarkDirty() { dirty_ = true; }

  // Brings bodies, standalone colliders and hinges up to date (not while busy).
  void UpdateStructure();
  void RebuildBody(Rigidbody& body);
  void RebuildStandalone(Collider& collider);
  void RebuildJoint(HingeJoint& joint);
  void SyncIn(float seconds);
  void SyncOut();
  void CollectContacts();
  void Deliver(Collider& self, Collider& other, int kind, const Vec3& point, const Vec3& normal);
  // Whether the broadphase should pair two objects: layers, and at least one side that moves.
  bool ShouldPair(const btCollisionObject& a, const btCollisionObject& b) const;
  // The collider behind an object of the simulation (and a child of its compound shape), if alive.
  static Collider* ColliderOf(const btCollisionObject& object, int child);
  void Cast(const Vec3& origin, const Vec3& direction, float maxDistance, RayCallback& callback);

  // Takes an object, constraint or shape out of the world at once (or after the busy spell) and
  // frees it at the end of the next structure update.
  void Retire(std::unique_ptr<btCollisionObject> object, bool inWorld);
  void Retire(std::unique_ptr<btTypedConstraint> constraint);
  void Retire(std::unique_ptr<btCollisionShape> shape);
  void FreeRetired();

  Engine& engine_;
  Layers layers_;
  std::unique_ptr<btCollisionConfiguration> configuration_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btConstraintSolver> solver_;
  std::unique_ptr<LayerFilter> filter_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  std::unique_ptr<CameraRaycaster> pointerRaycaster_;

  std::vector<Rigidbody*> bodies_;  // enabled bodies, parents before children
  std::vector<Collider*> colliders_;
  std::vector<HingeJoint*> joints_;
  std::vector<Retired> retired_;
  std::vector<Pair> pairs_;  // touching pairs after the last step, by key
  std::vector<Pair> scratch_;
  std::unordered_map<std::uint64_t, std::pair<Handle<Collider>, Handle<Collider>>> touching_;
  std::vector<ContactEvent> events_;
  std::uint32_t lastColliderId_ = 0;
  bool dirty_ = true;
  bool membershipDirty_ = true;  // colliders or bodies came, went or moved in the hierarchy
  bool busy_ = false;  // inside a step or the contact calls
  int stepHook_ = 0;
  int contactHook_ = 0;
};

// Adds the physics world to the engine (once; later calls return the same world).
PhysicsWorld& Attach(Engine& engine);

}  // namespace pv::physics
