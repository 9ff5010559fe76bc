/*
 * Evaluates a cubic curve by repeated interpolation, with Cube blending two Square results, and
 * takes its derivative from the closed formula. CubeInverse builds on Cube and finds a nearby
 * parameter by brute force, so its answer is no finer than the sampling step.
 */
#include "tech_art/bezier/bezier_curve.h"

#include <limits>

namespace palvex::tech_art::BezierCurve {
namespace {

pv::Vec3 ClampedLerp(const pv::Vec3& a, const pv::Vec3& b, float t) {
  return pv::math::Lerp(a, b, pv::math::Clamp01(t));
}

}  // namespace

pv::Vec3 Square(const pv::Vec3& p0, const pv::Vec3& p1, const pv::Vec3& p2, float t) {
  return ClampedLerp(ClampedLerp(p0, p1, t), ClampedLerp(p1, p2, t), t);
}

pv::Vec3 Cube(const pv::Vec3& p0, const pv::Vec3& p1, const pv::Vec3& p2, const pv::Vec3& p3, float t) {
  return ClampedLerp(Square(p0, p1, p2, t), Square(p1, p2, p3, t), t);
}

pv::Vec3 Tangent(const pv::Vec3& p0, const pv::Vec3& p1, const pv::Vec3& p2, const pv::Vec3& p3, float t) {
  t = pv::math::Clamp01(t);
  float u = 1 - t;
  // At t = 0 this is 3 * (p1 - p0) and at t = 1 it is 3 * (p3 - p2), so a handle lying on its end
  // point gives a zero vector there.
  return -3 * u * u * p0 + (3 * u * u - 6 * u * t) * p1 + (6 * u * t - 3 * t * t) * p2 + 3 * t * t * p3;
}

float CubeInverse(const pv::Vec3& p0, const pv::Vec3& p1, const pv::Vec3& p2, const pv::Vec3& p3, const pv::Vec3& q,
                  float& minDist) {
  minDist = std::numeric_limits<float>::max();
  float answer = 0;
  // Counted in whole steps: adding 0.01 a hundred times stays just below 1 and would sample it.
  for (int step = 0; step < 100; ++step) {
    float t = float(step) * 0.01f;
    float d = glm::length(Cube(p0, p1, p2, p3, t) - q);
    // The strict comparison keeps the smallest t when two samples are equally near.
    if (d < minDist) {
      minDist = d;
      answer = t;
    }
  }
  return answer;
}

}  // namespace palvex::tech_art::BezierCurve
