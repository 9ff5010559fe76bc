/*
 * Copies only z from the target. With the target at z 12 and an offset z of -5, the follower lands
 * at z 7, whatever its own z was.
 */
#include "game/minigames/lifting_forklift/target_transform_follower.h"

#include "platform/assets/registry.h"
#include "platform/engine/transform.h"

namespace palvex {

void TargetTransformFollower::Update() {
  if (!target) return;
  pv::Vec3 own = transform().position();
  transform().SetPosition(pv::Vec3{own.x, own.y, target->transform().position().z} + positionOffset);
}

}  // namespace palvex

PV_REGISTER_COMPONENT(palvex::TargetTransformFollower, "TargetTransformFollower");
