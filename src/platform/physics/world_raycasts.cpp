// Ray casts.
#include "platform/physics/physics_world.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/scene_object.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/world_parts.h"

namespace pv::physics {

// Gathers hits in one of two ways. For the nearest hit, m_closestHitFraction shrinks with each
// accepted hit, so Bullet tests less and less of the ray; with all set it stays at 1 and each
// accepted hit is stored. Fractions run from 0 at from to 1 at to.
struct PhysicsWorld::RayCallback : btCollisionWorld::RayResultCallback {
  RayCallback(LayerMask mask, QueryTriggers triggers, bool all) : mask(mask), hitTriggers(triggers == QueryTriggers::Collide), all(all) {}

  // The layer mask isn't tested here, because one body's colliders may lie on different layers and
  // only the exact test tells which was hit.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (!object->getUserPointer()) return false;
    if (!hitTriggers && (object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE)) return false;
    // The broadphase offers every object whose bounds the whole ray crosses, in no particular order;
    // skipping those whose bounds begin beyond the nearest hit so far saves most exact tests.
    return EntersBefore(proxy->m_aabbMin, proxy->m_aabbMax, m_closestHitFraction);
  }

  // Whether the ray meets the box at a fraction of its length below `limit`.
  bool EntersBefore(const btVector3& low, const btVector3& high, btScalar limit) const {
    // Each axis narrows the stretch of ray inside the box. For a ray from x 0 to 10 and a box from
    // 4 to 6, the stretch is 0.4 to 0.6; with a limit of 0.3 leave is below enter, so the box is
    // skipped. Starting inside the box leaves enter at 0.
    btScalar enter = 0, leave = limit;
    for (int axis = 0; axis < 3; ++axis) {
      btScalar d = to[axis] - from[axis];
      // A ray parallel to this pair of faces would divide by almost zero. It is either between
      // them along its whole length or misses the box.
      if (std::abs(d) < 1e-12f) {
        if (from[axis] < low[axis] || from[axis] > high[axis]) return false;
        continue;
      }
      btScalar t1 = (low[axis] - from[axis]) / d, t2 = (high[axis] - from[axis]) / d;
      if (t1 > t2) std::swap(t1, t2);
      enter = std::max(enter, t1);
      leave = std::min(leave, t2);
      if (enter > leave) return false;
    }
    return true;
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    // For a compound shape Bullet passes the child's index in m_triangleIndex. Without shape info
    // the -1 makes ColliderOf return null for a compound, and the hit is ignored.
    int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    Collider* collider = ColliderOf(*result.m_collisionObject, child);
    // Returning the fraction unchanged lets the ray go on through a rejected collider to whatever
    // lies behind it.
    if (!collider || !(mask & LayerBit(collider->sceneObject().layer()))) return m_closestHitFraction;
    btVector3 normal = normalInWorldSpace ? result.m_hitNormalLocal
                                          : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    Hit hit{collider, FromBt(normal.normalized()), result.m_hitFraction};
    if (all) {
      hits.push_back(hit);
      return m_closestHitFraction;  // keeps the whole ray
    }
    // No comparison is needed, because Bullet reports only hits nearer than m_closestHitFraction,
    // which is lowered here each time.
    nearest = hit;
    m_collisionObject = result.m_collisionObject;
    m_closestHitFraction = result.m_hitFraction;
    return m_closestHitFraction;
  }

  struct Hit {
    Collider* collider;
    Vec3 normal;
    float fraction;
  };
  LayerMask mask;
  bool hitTriggers;
  bool all;
  btVector3 from{0, 0, 0};
  btVector3 to{0, 0, 0};
  Hit nearest{};
  std::vector<Hit> hits;
};

// Pending component changes are applied first so the ray sees them, except during contact calls,
// when UpdateStructure does nothing and the ray meets the structure as it stood.
void PhysicsWorld::Cast(const Vec3& origin, const Vec3& direction, float maxDistance, RayCallback& callback) {
  UpdateStructure();
  float length = glm::length(direction);
  // Written as negated comparisons so that NaN is refused too. The callback then keeps no hits,
  // which callers report as a miss.
  if (!(length > 0) || !(maxDistance > 0)) return;
  float distance = std::min(maxDistance, kMaxRayDistance);
  callback.m_closestHitFraction = 1;
  callback.from = ToBt(origin);
  // Dividing by the length makes the scale of direction irrelevant: (0, 0, 2) with a distance of
  // 10 ends 10 units along z, not 20.
  callback.to = ToBt(origin + direction * (distance / length));
  world_->rayTest(callback.from, callback.to, callback);
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask mask,
                                                QueryTriggers triggers) {
  RayCallback callback(mask, triggers, false);
  Cast(origin, direction, maxDistance, callback);
  if (!callback.nearest.collider) return std::nullopt;
  // The distance must be clamped exactly as in Cast, since the fraction is of that length: 0.25 of
  // a 40 unit ray is 10.
  float distance = std::min(maxDistance, kMaxRayDistance) * callback.nearest.fraction;
  Collider& c = *callback.nearest.collider;
  Rigidbody* body = c.attached_;
  // A hit means Cast accepted the direction, so its length is not zero here.
  return RaycastHit{HandleOf(c), body ? HandleOf(*body) : Handle<Rigidbody>(), origin + glm::normalize(direction) * distance,
                    callback.nearest.normal, distance};
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask mask,
                                                 QueryTriggers triggers) {
  RayCallback callback(mask, triggers, true);
  Cast(origin, direction, maxDistance, callback);
  // Bullet reports hits in no useful order, so they are sorted nearest first; hits at equal
  // fractions may come in either order. A body with several colliders can appear once for each one
  // hit.
  std::sort(callback.hits.begin(), callback.hits.end(), [](const auto& x, const auto& y) { return x.fraction < y.fraction; });
  std::vector<RaycastHit> hits;
  float length = std::min(maxDistance, kMaxRayDistance);
  for (const auto& h : callback.hits) {
    Rigidbody* body = h.collider->attached_;
    hits.push_back({HandleOf(*h.collider), body ? HandleOf(*body) : Handle<Rigidbody>(),
                    origin + glm::normalize(direction) * (length * h.fraction), h.normal, length * h.fraction});
  }
  return hits;
}

}  // namespace pv::physics
