// Tweens of a transform: world or local position (whole or one axis), rotation and scale. Their
// target is the transform: Kill(transform) or Kill(its scene object) ends them, and they stop
// silently when the object is destroyed.
#pragma once

#include "platform/engine/transform.h"
#include "platform/tween/tween.h"

namespace pv::tween {

enum class RotationPath {
  Shortest,  // the shortest way from the current rotation to the end rotation
  Euler,     // each Euler angle from its current value to the given one (360 turns once round)
};

Tween Position(Transform& transform, const Vec3& end, float duration);
Tween LocalPosition(Transform& transform, const Vec3& end, float duration);
// One axis of the position; the other two stay free for other code or tweens.
Tween PositionX(Transform& transform, float end, float duration);
Tween PositionY(Transform& transform, float end, float duration);
Tween PositionZ(Transform& transform, float end, float duration);
Tween LocalPositionX(Transform& transform, float end, float duration);
Tween LocalPositionY(Transform& transform, float end, float duration);
Tween LocalPositionZ(Transform& transform, float end, float duration);

// To Euler angles in degrees.
Tween Rotation(Transform& transform, const Vec3& endDegrees, float duration, RotationPath mode = RotationPath::Shortest);
Tween LocalRotation(Transform& transform, const Vec3& endDegrees, float duration,
                  RotationPath mode = RotationPath::Shortest);
Tween Rotation(Transform& transform, const Quat& end, float duration);
Tween LocalRotation(Transform& transform, const Quat& end, float duration);

Tween LocalScale(Transform& transform, const Vec3& end, float duration);
Tween LocalScale(Transform& transform, float uniformEnd, float duration);

}  // namespace pv::tween
