// Conversions between our math types and the physics library's. Only the physics sources include
// this; both sides use the same left-handed world and the same rotation matrices, so values are
// copied as they are and no axis is mirrored.
#pragma once

#include <LinearMath/btTransform.h>

#include "platform/engine/math.h"

namespace pv::physics {

inline btVector3 ToBt(const Vec3& v) { return {v.x, v.y, v.z}; }
inline Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline Quat FromBt(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }
inline btTransform ToBt(const Vec3& position, const Quat& rotation) { return btTransform(ToBt(rotation), ToBt(position)); }

}  // namespace pv::physics
