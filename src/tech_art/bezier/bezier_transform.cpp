/*
 * Samples a path on demand: positions and directions come from the curve, while control rotations
 * and scales are blended between the control points at a segment's two ends. The layout and the
 * index are checked before the lists are indexed. World results combine these local values with
 * the owner's transform. Nothing is cached, so an edit to the path shows in the next call.
 */
#include "tech_art/bezier/bezier_transform.h"

#include <stdexcept>
#include <string>

#include "tech_art/bezier/bezier_curve.h"

namespace palvex::tech_art {

void BezierTransform::CheckSegment(const char* function, int from) const {
  // The layout is tested first, since the range test below means little on lists that are out of
  // step.
  std::string problem = path_.LayoutProblem();
  if (!problem.empty()) throw std::out_of_range(std::string(function) + ": " + problem);
  if (from < 0 || from + 3 >= path_.pointCount()) {
    throw std::out_of_range(std::string(function) + ": no segment starts at point " + std::to_string(from));
  }
}

pv::Vec3 BezierTransform::GetPosition(int from, float t) const {
  CheckSegment("BezierTransform::GetPosition()", from);
  const auto& p = path_.points;
  return BezierCurve::Cube(p[from], p[from + 1], p[from + 2], p[from + 3], t);
}

pv::Quat BezierTransform::GetPathRotation(int from, float t) const {
  // This is the last segment's first point, 3 on a path of 7 points. The last control point, from
  // = 6, therefore becomes from = 3 with t = 1. A path too short for a segment makes this
  // negative, and CheckSegment throws.
  int last = path_.pointCount() - 4;
  if (from > last) {
    from = last;
    t = 1;
  }
  CheckSegment("BezierTransform::GetPathRotation()", from);
  const auto& p = path_.points;
  pv::Vec3 tangent = BezierCurve::Tangent(p[from], p[from + 1], p[from + 2], p[from + 3], t);
  return pv::math::LookRotation(pv::math::Normalized(tangent), pv::math::Up());
}

pv::Quat BezierTransform::LocalControlRotation(const char* function, int from, float t) const {
  std::string problem = path_.LayoutProblem();
  int k = from / 3;
  if (!problem.empty() || from < 0 || k >= path_.controlCount()) {
    throw std::out_of_range(std::string(function) + ": no control point at point " + std::to_string(from) +
                            (problem.empty() ? "" : " (" + problem + ")"));
  }
  // The last control point has no next entry to blend with, so t is ignored. This lets from = 6
  // work on a path of 7 points, where CheckSegment would throw.
  if (k + 1 == path_.controlCount()) return path_.rotations[k];
  return pv::math::Lerp(path_.rotations[k], path_.rotations[k + 1], t);
}

pv::Quat BezierTransform::GetControlRotation(int from, float t) const {
  return transform().rotation() * LocalControlRotation("BezierTransform::GetControlRotation()", from, t);
}

pv::Quat BezierTransform::GetWorldRotation(int from, float t) const {
  // The factors act from right to left: control rotation, path direction, then the object's
  // rotation. GetControlRotation is not used here because it already includes the object's
  // rotation.
  return transform().rotation() * GetPathRotation(from, t) *
         LocalControlRotation("BezierTransform::GetWorldRotation()", from, t);
}

pv::Vec3 BezierTransform::GetWorldScale(int from, float t) const {
  // Blends toward the next control point's scale; the last control point has none after it.
  CheckSegment("BezierTransform::GetWorldScale()", from);
  // CheckSegment has ensured that the segment has an end point, so k + 1 is a valid entry.
  int k = from / 3;
  pv::Vec3 scale = pv::math::Lerp(path_.scales[k], path_.scales[k + 1], pv::math::Clamp01(t));
  // The 0 in w keeps the object's translation out of the result.
  return pv::Vec3(transform().localToWorldMatrix() * pv::Vec4(scale, 0));
}

pv::Vec3 BezierTransform::GetTangent(int from, const pv::Vec3& p) const {
  CheckSegment("BezierTransform::GetTangent()", from);
  const auto& q = path_.points;
  float distance;
  // CubeInverse has to be given somewhere to put the distance; only t is used here.
  float t = BezierCurve::CubeInverse(q[from], q[from + 1], q[from + 2], q[from + 3], p, distance);
  return pv::math::Normalized(BezierCurve::Tangent(q[from], q[from + 1], q[from + 2], q[from + 3], t));
}

}  // namespace palvex::tech_art
