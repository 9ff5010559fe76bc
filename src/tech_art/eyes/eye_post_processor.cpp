/*
 * Limits an eye direction to a cone around the head's forward axis. The direction is taken into
 * head space, where the cone at depth z is a circle of radius z * tan(constraint), so the clamp
 * only has to shorten x and y before going back to world space. The head comes from the handler,
 * which Awake looks up on the same object only when none was set before; without one the
 * component's own transform serves as the head.
 */
#include "tech_art/eyes/eye_post_processor.h"

#include <cmath>

#include "platform/assets/registry.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "tech_art/eyes/eyes_handler.h"

namespace palvex::tech_art {

void BaseEyePostProcessor::Init(EyesHandler& eyes) { handler = pv::HandleOf(eyes); }

void BaseEyePostProcessor::Awake() {
  if (handler) return;
  if (EyesHandler* own = sceneObject().GetComponent<EyesHandler>()) Init(*own);
}

pv::Vec3 BaseEyePostProcessor::ClampDirection(const pv::Vec3& dir) const {
  const pv::Transform& head = handler ? handler->Transform() : transform();
  pv::Vec3 l = head.InverseTransformDirection(dir);
  float rimRadius = std::tan(constraint * pv::math::kDeg2Rad);
  pv::Vec2 sideways(l.x, l.y);
  float r = glm::length(sideways);
  if (l.z <= 0) {
    // Behind the head the cone's formula would point further behind: take the rim in the same
    // azimuth instead.
    if (r < 1e-6f) return head.forward();
    // Depth 1 replaces the negative z: at 20 degrees, local (3, 0, -1) becomes (0.364, 0, 1).
    pv::Vec2 out = sideways / r * rimRadius;
    return glm::normalize(head.TransformDirection({out.x, out.y, 1}));
  }
  // At 20 degrees the rim radius is about 0.364 per unit of depth: local (0.2, 0, 1) is inside and
  // returns untouched, while (1, 0, 1) becomes (0.364, 0, 1) before normalising.
  if (r < l.z * rimRadius) return dir;
  pv::Vec2 out = sideways / r * (l.z * rimRadius);
  return glm::normalize(head.TransformDirection({out.x, out.y, l.z}));
}

void BaseEyePostProcessor::VisitFields(pv::assets::FieldReader& f) { f("handler", handler)("constraint", constraint); }

}  // namespace palvex::tech_art

PV_REGISTER_COMPONENT(palvex::tech_art::BaseEyePostProcessor, "BaseEyePostProcessor");
