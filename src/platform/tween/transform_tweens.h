// Tweens of a transform: world or local position (whole or one axis), rotation and scale. Their
// target is the transform: Kill(transform) or Kill(its scene object) ends them, and they stop
// silently when the object is destroyed.
#pragma once

#include "platform/engine/transform.h"
#include "platform/tween/tween.h"

namespace pv::tween {

enum class RotateMode {
  Shortest,  // the shortest way from the current rotation to the end rotation
  Euler,     // each Euler angle from its current value to the given one (360 turns once round)
};

Tween Move(Transform& transform, const Vec3& end, float duration);
Tween LocalMove(Transform& transform, const Vec3& end, float duration);
// One axis of the position; the other two stay free for other code or tweens.
Tween MoveX(Transform& transform, float end, float duration);
Tween MoveY(Transform& transform, float end, float duration);
Tween MoveZ(Transform& transform, float end, float duration);
Tween LocalMoveX(Transform& transform, float end, float duration);
Tween LocalMoveY(Transform& transform, float end, float duration);
Tween LocalMoveZ(Transform& transform, float end, float duration);

// To Euler angles in degrees.
Tween Rotate(Transform& transform, const Vec3& endDegrees, float duration, RotateMode mode = RotateMode::Shortest);
Tween LocalRotate(Transform& transform, const Vec3& endDegrees, float duration,
                  RotateMode mode = RotateMode::Shortest);
Tween Rotate(Transform& transform, const Quat& end, float duration);
Tween LocalRotate(Transform& transform, const Quat& end, float duration);

Tween Scale(Transform& transform, const Vec3& end, float duration);
Tween Scale(Transform& transform, float uniformEnd, float duration);

}  // namespace pv::tween
