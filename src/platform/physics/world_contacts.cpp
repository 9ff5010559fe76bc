// Which pairs the broadphase makes, which of them touch after a step, and the calls that follow.
#include "platform/physics/physics_world.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <vector>

#include "platform/engine/scene_object.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision_listener.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/world_parts.h"

namespace pv::physics {

namespace {
// Callers put the lower id first, so a pair has one key whichever order Bullet reports it in: ids
// 2 and 5 give 0x0000000200000005. Sorting by key therefore sorts by the lower id, then the
// higher.
std::uint64_t PairKey(std::uint32_t a, std::uint32_t b) { return (std::uint64_t(a) << 32) | b; }
}  // namespace

// LayerFilter asks this when bounds begin to overlap, so a refused pair never reaches the exact
// collision tests. It reads the cached attached_ rather than searching the hierarchy, and
// therefore answers as of the last UpdateStructure.
bool PhysicsWorld::ShouldPair(const btCollisionObject& a, const btCollisionObject& b) const {
  struct Side {
    int layer;
    bool moves;
    bool trigger;
    const Rigidbody* body;
  };
  auto side = [](const btCollisionObject& object, Side& out) {
    const void* owner = object.getUserPointer();
    if (!owner) return false;
    // The user index must be checked before the cast, because the untyped user pointer holds a
    // Rigidbody for one kind of object and a Collider for the other.
    if (object.getUserIndex() == kBodyObject) {
      auto* body = static_cast<const Rigidbody*>(owner);
      out = {body->sceneObject().layer(), true, false, body};
    } else {
      auto* collider = static_cast<const Collider*>(owner);
      out = {collider->sceneObject().layer(), collider->attached_ != nullptr, collider->isTrigger_, collider->attached_};
    }
    return true;
  };
  Side sa, sb;
  if (!side(a, sa) || !side(b, sb)) return false;
  // The null test comes first so that two colliders without a body don't count as sharing one.
  // This also keeps a body's triggers from meeting its own solid parts.
  if (sa.body && sa.body == sb.body) return false;  // one body's own parts
  if (!layers_.Collide(sa.layer, sb.layer)) return false;
  // Moving here means having a body, even a kinematic one, so a trigger on a kinematic body still
  // meets static geometry, which the solid rule below would refuse.
  if (sa.trigger || sb.trigger) return sa.moves || sb.moves;
  // Solid pairs need a dynamic side: kinematic and static geometry never meet.
  return !a.isStaticOrKinematicObject() || !b.isStaticOrKinematicObject();
}

// The child index counts only for compound shapes. A body using its single collider's shape
// directly, or a standalone collider, ignores it, while a compound with an index out of range,
// such as -1, gives null.
Collider* PhysicsWorld::ColliderOf(const btCollisionObject& object, int child) {
  if (!object.getUserPointer()) return nullptr;
  const btCollisionShape* shape = object.getCollisionShape();
  if (shape->isCompound()) {
    auto* compound = static_cast<const btCompoundShape*>(shape);
    if (child < 0 || child >= compound->getNumChildShapes()) return nullptr;
    shape = compound->getChildShape(child);
  }
  return static_cast<Collider*>(shape->getUserPointer());
}

// Builds this step's touching pairs in scratch_, sorted and unique, then compares them with last
// step's pairs_ and queues the differences in events_ for SendContacts. No listener is called from
// here.
void PhysicsWorld::CollectContacts() {
  scratch_.clear();
  int count = dispatcher_->getNumManifolds();
  for (int i = 0; i < count; ++i) {
    const btPersistentManifold* manifold = dispatcher_->getManifoldByIndexInternal(i);
    // A manifold can exist while only the bounds overlap; without points the pair isn't touching.
    if (manifold->getNumContacts() == 0) continue;
    const btManifoldPoint& point = manifold->getContactPoint(0);
    Collider* a = ColliderOf(*manifold->getBody0(), point.m_index0);
    Collider* b = ColliderOf(*manifold->getBody1(), point.m_index1);
    if (!a || !b || a == b) continue;
    Vec3 normal = FromBt(point.m_normalWorldOnB);  // from b toward a
    // Swapping the sides must also flip the normal to keep it pointing toward a: with ids 9 and 4
    // and normal (0, 1, 0), the colliders trade places and the normal becomes (0, -1, 0).
    if (a->id_ > b->id_) {
      std::swap(a, b);
      normal = -normal;
    }
    scratch_.push_back({PairKey(a->id_, b->id_), a, b, FromBt(point.getPositionWorldOnB()), normal, a->isTrigger_ || b->isTrigger_});
  }
  // Both std::unique and the merge below need key order. When several manifolds share a key one
  // entry survives, and which one's point and normal remain is not fixed.
  std::sort(scratch_.begin(), scratch_.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });
  scratch_.erase(std::unique(scratch_.begin(), scratch_.end(), [](const Pair& x, const Pair& y) { return x.key == y.key; }),
                 scratch_.end());

  // Pairs new since the last step entered, pairs gone exited, trigger pairs in both stay.
  auto enter = [&](const Pair& p) {
    // Handles are kept beside the key because a collider may be destroyed while touching. The raw
    // pointers in pairs_ may then dangle, so exit reads only the key and the trigger flag from its
    // pair.
    auto& handles = touching_[p.key] = {HandleOf(*p.a), HandleOf(*p.b)};
    events_.push_back({p.trigger ? kTriggerEnter : kCollisionEnter, handles.first, handles.second, p.point, p.normal});
  };
  auto exit = [&](const Pair& p) {
    auto it = touching_.find(p.key);
    if (it == touching_.end()) return;
    events_.push_back({p.trigger ? kTriggerExit : kCollisionExit, it->second.first, it->second.second, Vec3(0), Vec3(0)});
    touching_.erase(it);
  };
  size_t i = 0, j = 0;
  // Both lists are walked together in key order. With keys 3 and 7 last step and 7 and 9 now, 3
  // exits, 7 goes to the last branch and 9 enters.
  while (i < scratch_.size() || j < pairs_.size()) {
    if (j == pairs_.size() || (i < scratch_.size() && scratch_[i].key < pairs_[j].key)) {
      enter(scratch_[i++]);
    } else if (i == scratch_.size() || pairs_[j].key < scratch_[i].key) {
      exit(pairs_[j++]);
    } else {
      const Pair& p = scratch_[i];
      if (p.trigger) {
        auto it = touching_.find(p.key);
        if (it != touching_.end()) events_.push_back({kTriggerStay, it->second.first, it->second.second, p.point, p.normal});
      }
      ++i;
      ++j;
    }
  }
  // The swap makes this step's list the next comparison's old one and keeps both vectors' storage
  // for reuse.
  std::swap(pairs_, scratch_);
}

void PhysicsWorld::SendContacts() {
  if (!events_.empty()) {
    // While busy is set UpdateStructure returns at once, so listeners can't cause a rebuild in the
    // middle of delivery. The enclosing block ends before the final UpdateStructure, which would
    // otherwise do nothing.
    BusySpell busy(busy_);
    // The list is moved to a local so that events queued during the calls can't disturb this loop.
    // The clear after it gives the moved-from vector a known empty state.
    std::vector<ContactEvent> events = std::move(events_);
    events_.clear();
    for (const ContactEvent& e : events) {
      Collider* a = e.a.get();
      Collider* b = e.b.get();
      if (a && b) Deliver(*a, *b, e.kind, e.point, e.normal);
      a = e.a.get();  // the first calls may have destroyed either side
      b = e.b.get();
      // The receiver gets the normal pointing toward itself, so b's is the opposite of a's.
      if (a && b) Deliver(*b, *a, e.kind, e.point, -e.normal);
    }
  }
  // What the calls removed leaves the simulation now; what they added joins.
  UpdateStructure();
}

// Listeners on the collider's own object are called first, then those on its body's object if that
// is a different one, so no object is served twice.
void PhysicsWorld::Deliver(Collider& self, Collider& other, int kind, const Vec3& point, const Vec3& normal) {
  SceneObject* targets[2] = {&self.sceneObject(), nullptr};
  if (Rigidbody* body = self.attachedRigidbody(); body && &body->sceneObject() != targets[0]) targets[1] = &body->sceneObject();
  // Handles are gathered before any call because a listener may add or destroy components, which
  // would upset iteration over components(). One added during the calls doesn't hear this event.
  std::vector<Handle<Component>> listeners;
  for (SceneObject* target : targets) {
    if (!target) continue;
    for (const auto& component : target->components()) {
      if (component->isActiveAndEnabled() && dynamic_cast<ICollisionListener*>(component.get())) {
        listeners.push_back(component->handle());
      }
    }
  }
  Handle<Collider> otherHandle = HandleOf(other);
  for (const Handle<Component>& handle : listeners) {
    Component* component = handle.get();
    Collider* o = otherHandle.get();
    // Checked again before each call, since an earlier listener may have disabled or destroyed
    // this component, or destroyed the other collider.
    if (!component || !o || !component->isActiveAndEnabled()) continue;
    auto* listener = dynamic_cast<ICollisionListener*>(component);
    switch (kind) {
      case kTriggerEnter: listener->OnTriggerEnter(*o); break;
      case kTriggerStay: listener->OnTriggerStay(*o); break;
      case kTriggerExit: listener->OnTriggerExit(*o); break;
      case kCollisionEnter: listener->OnCollisionEnter(Collision{*o, o->attachedRigidbody(), point, normal}); break;
      case kCollisionExit: listener->OnCollisionExit(Collision{*o, o->attachedRigidbody(), point, normal}); break;
    }
  }
}

}  // namespace pv::physics
