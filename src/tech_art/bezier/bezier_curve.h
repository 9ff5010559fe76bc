// Stateless cubic Bezier arithmetic on four points p0..p3 (p0 and p3 the ends, p1 and p2 the
// handles). Every parameter t is clamped to 0..1.
// Depends on the engine's math only.
#pragma once

#include "platform/engine/math.h"

namespace palvex::tech_art::BezierCurve {

// The quadratic Bezier point of p0, p1, p2.
pv::Vec3 Square(const pv::Vec3& p0, const pv::Vec3& p1, const pv::Vec3& p2, float t);
// The cubic Bezier point.
pv::Vec3 Cube(const pv::Vec3& p0, const pv::Vec3& p1, const pv::Vec3& p2, const pv::Vec3& p3, float t);
// The curve's derivative at t (not normalised).
pv::Vec3 Tangent(const pv::Vec3& p0, const pv::Vec3& p1, const pv::Vec3& p2, const pv::Vec3& p3, float t);
// The parameter of the curve point nearest to q, found by sampling t = 0, 0.01, ... below 1 (so 1
// itself is never the answer); minDist receives that point's distance to q.
float CubeInverse(const pv::Vec3& p0, const pv::Vec3& p1, const pv::Vec3& p2, const pv::Vec3& p3, const pv::Vec3& q,
                  float& minDist);

}  // namespace palvex::tech_art::BezierCurve
