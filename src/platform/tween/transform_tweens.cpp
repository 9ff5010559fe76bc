/*
 * Builds each transform tween from a getter and a setter for one property, which Of binds to the
 * transform. Axis serves the single-axis position tweens, and the overloads taking degrees either
 * convert to a quaternion and pass on to the quaternion overload, or drive the three angles
 * directly.
 */
#include "platform/tween/transform_tweens.h"

#include "platform/engine/scene_object.h"
#include "platform/tween/property_tweens.h"

namespace pv::tween {

namespace {

// Every transform tween is a value tween of the transform, watched through its scene object.
template <typename V, typename Get, typename Set>
Tween Of(Transform& transform, Get get, Set set, const V& end, float duration) {
  // The target is the transform but the watched lifetime is its scene object's, so a kill by
  // target must name the transform's address, while destroying the object is what stops the tween.
  return detail::Bound<V>(transform, transform.sceneObject().lifetime(), get, set, end, duration);
}

// `axis` indexes the vector: 0 is x, 1 is y, 2 is z. `local` must pick the same space for reading
// and writing, or the value would start from the wrong place.
Tween Axis(Transform& transform, int axis, bool local, float end, float duration) {
  return Of<float>(
      transform, [axis, local](Transform& t) { return (local ? t.localPosition() : t.position())[axis]; },
      [axis, local](Transform& t, float v) {
        // The position is read afresh at every write and only one component replaced, so PositionX
        // and PositionY can run together; a vector kept from the start would undo the other
        // tween's movement.
        Vec3 p = local ? t.localPosition() : t.position();
        p[axis] = v;
        local ? t.SetLocalPosition(p) : t.SetPosition(p);
      },
      end, duration);
}

}  // namespace

Tween Position(Transform& transform, const Vec3& end, float duration) {
  return Of<Vec3>(
      transform, [](Transform& t) { return t.position(); }, [](Transform& t, const Vec3& v) { t.SetPosition(v); }, end,
      duration);
}

Tween LocalPosition(Transform& transform, const Vec3& end, float duration) {
  return Of<Vec3>(
      transform, [](Transform& t) { return t.localPosition(); },
      [](Transform& t, const Vec3& v) { t.SetLocalPosition(v); }, end, duration);
}

Tween PositionX(Transform& transform, float end, float duration) { return Axis(transform, 0, false, end, duration); }
Tween PositionY(Transform& transform, float end, float duration) { return Axis(transform, 1, false, end, duration); }
Tween PositionZ(Transform& transform, float end, float duration) { return Axis(transform, 2, false, end, duration); }
Tween LocalPositionX(Transform& transform, float end, float duration) { return Axis(transform, 0, true, end, duration); }
Tween LocalPositionY(Transform& transform, float end, float duration) { return Axis(transform, 1, true, end, duration); }
Tween LocalPositionZ(Transform& transform, float end, float duration) { return Axis(transform, 2, true, end, duration); }

// Shortest keeps only the end orientation, so an end of 360 degrees is the same as 0 and adds no
// turn. Euler moves the angles as plain numbers: 0 to 360 passes 180 and makes a full round, and
// 350 to 10 runs back through 340 degrees instead of on through 20.
Tween Rotation(Transform& transform, const Vec3& endDegrees, float duration, RotationPath mode) {
  if (mode == RotationPath::Shortest) return Rotation(transform, math::Euler(endDegrees), duration);
  return Of<Vec3>(
      transform, [](Transform& t) { return t.eulerAngles(); },
      [](Transform& t, const Vec3& v) { t.SetEulerAngles(v); }, endDegrees, duration);
}

// Offers the same two paths as Rotation, but reads and writes the local angles; both branches must
// stay in local space.
Tween LocalRotation(Transform& transform, const Vec3& endDegrees, float duration, RotationPath mode) {
  if (mode == RotationPath::Shortest) return LocalRotation(transform, math::Euler(endDegrees), duration);
  return Of<Vec3>(
      transform, [](Transform& t) { return t.localEulerAngles(); },
      [](Transform& t, const Vec3& v) { t.SetLocalEulerAngles(v); }, endDegrees, duration);
}

// Shortest turns given in degrees also arrive here, after math::Euler has made them a quaternion.
Tween Rotation(Transform& transform, const Quat& end, float duration) {
  return Of<Quat>(
      transform, [](Transform& t) { return t.rotation(); }, [](Transform& t, const Quat& q) { t.SetRotation(q); }, end,
      duration);
}

Tween LocalRotation(Transform& transform, const Quat& end, float duration) {
  return Of<Quat>(
      transform, [](Transform& t) { return t.localRotation(); },
      [](Transform& t, const Quat& q) { t.SetLocalRotation(q); }, end, duration);
}

Tween LocalScale(Transform& transform, const Vec3& end, float duration) {
  return Of<Vec3>(
      transform, [](Transform& t) { return t.localScale(); }, [](Transform& t, const Vec3& v) { t.SetLocalScale(v); },
      end, duration);
}

// All three axes get the same end but keep their own starts: (1, 2, 1) with an end of 1.2 grows in
// x and z while y shrinks.
Tween LocalScale(Transform& transform, float uniformEnd, float duration) {
  return LocalScale(transform, Vec3(uniformEnd), duration);
}

}  // namespace pv::tween
