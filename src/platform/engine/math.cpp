/*
 * Implements the colour, rotation and angle helpers under the conventions of the header. Euler and
 * ToEuler share one rotation order and must change together, or angles would no longer survive the
 * round trip.
 */
#include "platform/engine/math.h"

#include <cmath>

namespace pv {

Color Lerp(const Color& a, const Color& b, float t) {
  // t is not clamped here, so values outside 0..1 extrapolate.
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Color operator*(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

namespace math {

Quat AngleAxis(float degrees, const Vec3& axis) { return glm::angleAxis(degrees * kDeg2Rad, glm::normalize(axis)); }

Quat Euler(const Vec3& degrees) {
  // Applied about Z first, then X, then Y: q = qY * qX * qZ, multiplied out from the half angles
  // (animators convert thousands of these a frame).
  Vec3 half = degrees * (kDeg2Rad * 0.5f);
  // For (0, 90, 0) the half angle is 45, so w and y both become 0.7071 and x and z stay 0.
  float sx = std::sin(half.x), cx = std::cos(half.x);
  float sy = std::sin(half.y), cy = std::cos(half.y);
  float sz = std::sin(half.z), cz = std::cos(half.z);
  return Quat(cx * cy * cz + sx * sy * sz, sx * cy * cz + cx * sy * sz, cx * sy * cz - sx * cy * sz,
              cx * cy * sz - sx * sy * cz);
}

namespace {
float Wrap360(float degrees) {
  float wrapped = std::fmod(degrees, 360.f);
  if (wrapped < 0) wrapped += 360.f;
  // -90 becomes 270 and 725 becomes 5. A tiny negative such as -0.00001 rounds up to 360 when
  // shifted, and this turns it into 0.
  if (wrapped >= 360.f - 1e-4f) wrapped = 0;
  return wrapped;
}
}  // namespace

Vec3 ToEuler(const Quat& q) {
  // Rotation matrix of R = Ry * Rx * Rz; element m[col][row] in glm.
  Mat4 m = glm::mat4_cast(glm::normalize(q));
  // Row 1, column 2 (m[2][1]) = -sin(x).
  float sinX = -m[2][1];
  // Rounding can push the value just past 1, where asin gives NaN.
  sinX = sinX > 1 ? 1 : (sinX < -1 ? -1 : sinX);
  float x = std::asin(sinX);
  float y, z;
  if (std::abs(sinX) < 0.99999f) {
    // Both elements carry the factor cos(x), which cancels in atan2. Near 90 degrees it vanishes
    // and the quotient means nothing, hence the other branch.
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: fold the whole turn into Y.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  return {Wrap360(x * kRad2Deg), Wrap360(y * kRad2Deg), Wrap360(z * kRad2Deg)};
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
  if (glm::length(forward) < 1e-6f) return Identity();
  Vec3 z = glm::normalize(forward);
  Vec3 x = glm::cross(up, z);
  if (glm::length(x) < 1e-6f) {
    // Forward parallel to up: pick any perpendicular right axis.
    x = glm::cross(std::abs(z.y) < 0.9f ? Up() : Forward(), z);
  }
  x = glm::normalize(x);
  Vec3 y = glm::cross(z, x);
  glm::mat3 basis(x, y, z);
  return glm::normalize(glm::quat_cast(basis));
}

Quat Lerp(const Quat& a, const Quat& b, float t) {
  t = Clamp01(t);
  // q and -q are the same rotation; flipping the sign on a negative dot product takes the shorter
  // way round.
  Quat target = glm::dot(a, b) < 0 ? -b : b;
  return glm::normalize(Quat(a.w + (target.w - a.w) * t, a.x + (target.x - a.x) * t, a.y + (target.y - a.y) * t,
                             a.z + (target.z - a.z) * t));
}

Quat Slerp(const Quat& a, const Quat& b, float t) { return glm::slerp(a, b, Clamp01(t)); }

float Angle(const Quat& a, const Quat& b) {
  float d = std::abs(glm::dot(glm::normalize(a), glm::normalize(b)));
  d = d > 1 ? 1 : d;
  // The dot product is the cosine of half the angle: for a quarter turn acos(0.7071) is 45,
  // doubled to 90.
  return 2.f * std::acos(d) * kRad2Deg;
}

float InverseLerp(float a, float b, float value) {
  // Equal ends would divide by zero. Reversed ends work: from 20 to 10, the value 15 gives 0.5.
  if (a == b) return 0;
  return Clamp01((value - a) / (b - a));
}

float DeltaAngle(float from, float to) {
  float delta = std::fmod(to - from, 360.f);
  // From 350 to 10 the raw difference is -340, which becomes 20.
  if (delta > 180.f) delta -= 360.f;
  if (delta < -180.f) delta += 360.f;
  return delta;
}

Vec3 Normalized(const Vec3& v) {
  float length = glm::length(v);
  return length > 1e-5f ? v / length : Vec3(0);
}

bool Approximately(float a, float b, float epsilon) { return std::abs(a - b) <= epsilon; }

Mat4 Trs(const Vec3& position, const Quat& rotation, const Vec3& scale) {
  Mat4 m = glm::mat4_cast(rotation);
  // Scaling the columns applies the scale before the rotation, along the object's own axes. The
  // rotation must be of unit length, or it would add a scale of its own.
  m[0] *= scale.x;
  m[1] *= scale.y;
  m[2] *= scale.z;
  m[3] = Vec4(position, 1);
  return m;
}

}  // namespace math
}  // namespace pv
