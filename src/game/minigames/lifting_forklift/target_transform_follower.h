// TargetTransformFollower: keeps its object level with a target along z (a camera or a marker that
// travels with the forklift): every frame its world position becomes (its own x, its own y, the
// target's z) + positionOffset. The x and y of the offset therefore add up frame after frame: give
// a follower that must not drift sideways or upwards an offset along z only.
// Editor-set: "target", "positionOffset". Depends on the engine core.
#pragma once

#include "platform/assets/fields.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"
#include "platform/engine/scene_object.h"

namespace palvex {

class TargetTransformFollower : public pv::Component {
 public:
  pv::Handle<pv::SceneObject> target;
  pv::Vec3 positionOffset{0, 0, 0};

  void VisitFields(pv::assets::FieldReader& f) { f("target", target)("positionOffset", positionOffset); }

 protected:
  void Update() override;
};

}  // namespace palvex
