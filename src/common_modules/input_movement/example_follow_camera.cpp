/*
 * Takes the offset once in Start and eases the object toward target plus offset in each
 * LateUpdate.
 */
#include "common_modules/input_movement/example_follow_camera.h"

#include <cmath>

#include "platform/assets/registry.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"

namespace palvex {

void ExampleFollowCamera::Start() {
  if (target) offset_ = transform().position() - target->transform().position();
}

void ExampleFollowCamera::LateUpdate() {
  if (!target) return;
  // The exponential keeps the blend below 1 for long frames, so no overshoot: sharpness 4 over 0.1
  // s covers about 33%.
  float blend = 1 - std::exp(-sharpness * float(engine().time().deltaTime));
  pv::Vec3 wanted = target->transform().position() + offset_;
  transform().SetPosition(glm::mix(transform().position(), wanted, blend));
}

}  // namespace palvex

PV_REGISTER_COMPONENT(palvex::ExampleFollowCamera, "ExampleFollowCamera");
