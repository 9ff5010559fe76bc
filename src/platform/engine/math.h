// Vectors, quaternions and colours, and the world conventions the whole game relies on:
// Y up, +Z forward, +X right (left-handed); Euler angles in degrees, applied about Z, then X, then Y;
// a rotation's forward is its +Z axis. Screen points are pixels, origin bottom-left, y up.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace pv {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// RGBA colour with float channels in 0..1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  bool operator==(const Color&) const = default;
};

Color Lerp(const Color& a, const Color& b, float t);
Color operator*(const Color& a, const Color& b);

namespace math {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.f;
constexpr float kRad2Deg = 180.f / kPi;

inline constexpr Vec3 Up() { return {0, 1, 0}; }
inline constexpr Vec3 Forward() { return {0, 0, 1}; }
inline constexpr Vec3 Right() { return {1, 0, 0}; }

inline Quat Identity() { return Quat(1, 0, 0, 0); }
// Rotation from Euler angles in degrees: about Z, then X, then Y.
Quat Euler(const Vec3& degrees);
inline Quat Euler(float x, float y, float z) { return Euler(Vec3(x, y, z)); }
// Euler angles in degrees (each in 0..360) of a rotation, the inverse of Euler().
Vec3 ToEuler(const Quat& rotation);
// Rotation about an axis by an angle in degrees.
Quat AngleAxis(float degrees, const Vec3& axis);
// Rotation whose forward is `forward` and whose up is as close to `up` as possible.
Quat LookRotation(const Vec3& forward, const Vec3& up = Up());
// Normalised linear interpolation of rotations (t clamped to 0..1).
Quat Lerp(const Quat& a, const Quat& b, float t);
Quat Slerp(const Quat& a, const Quat& b, float t);
// Angle in degrees between two rotations.
float Angle(const Quat& a, const Quat& b);

inline float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline Vec3 Lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; }
// The unit vector along v; the zero vector when v is too short to have a direction.
Vec3 Normalized(const Vec3& v);
// Where value lies between a and b, clamped to 0..1 (0 when a == b).
float InverseLerp(float a, float b, float value);
// Shortest signed difference between two angles in degrees (-180..180).
float DeltaAngle(float from, float to);
bool Approximately(float a, float b, float epsilon = 1e-5f);

// Translation * rotation * scale.
Mat4 Trs(const Vec3& position, const Quat& rotation, const Vec3& scale);

}  // namespace math
}  // namespace pv
