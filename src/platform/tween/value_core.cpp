#include "platform/tween/value_core.h"

namespace pv::tween::detail {

Quat Interpolate(const Quat& a, const Quat& b, float t) {
  // Of the two quaternions for the end rotation, the one nearer the start is the short way round.
  Quat end = glm::dot(a, b) < 0 ? -b : b;
  float cosAngle = glm::dot(a, end);
  if (cosAngle > 0.9995f) return glm::normalize(a + (end - a) * t);  // nearly equal: lerp is exact enough
  float angle = std::acos(cosAngle);
  // Written out rather than a library slerp so that overshooting eases (t outside 0..1) extrapolate.
  return glm::normalize((a * std::sin((1 - t) * angle) + end * std::sin(t * angle)) / std::sin(angle));
}

}  // namespace pv::tween::detail
