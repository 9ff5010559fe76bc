// ExampleFollowCamera: keeps its object (a camera) at the offset it starts with from `target`,
// catching up by `sharpness` per second (exponential smoothing), so the movement example's body
// stays in view however far it goes.
// Depends on the engine core.
#pragma once

#include "platform/assets/fields.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"

namespace palvex {

class ExampleFollowCamera : public pv::Component {
 public:
  pv::Handle<pv::SceneObject> target;
  float sharpness = 4;

  void VisitFields(pv::assets::FieldReader& f) { f("target", target)("sharpness", sharpness); }

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  pv::Vec3 offset_{0};
};

}  // namespace palvex
