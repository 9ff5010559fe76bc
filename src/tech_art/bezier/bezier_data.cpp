/*
 * Owns the path and routes edits through one pattern: change the lists together, let the smoother
 * repair the handles, then raise onChanged. Points, rotations and scales must stay in step, so
 * adding or removing a control point touches three points and one entry in each other list.
 * Sampling goes through the evaluator.
 */
#include "tech_art/bezier/bezier_data.h"

#include <stdexcept>

#include "platform/assets/registry.h"

namespace palvex::tech_art {

BezierPath BezierData::ResetPath() {
  return {.points = {{0, 0, -1}, {0, 0, 1}, {0, 0, 2}, {0, 0, 4}, {0, 0, 6}, {0, 0, 7}, {0, 0, 9}},
          .rotations = {pv::math::Identity(), pv::math::Identity(), pv::math::Identity()},
          .scales = {pv::Vec3(1), pv::Vec3(1), pv::Vec3(1)}};
}

// The evaluator and the smoother refer to path_ itself, so SetPath assigns into it and they see
// the new lists.
BezierData::BezierData() : path_(ResetPath()), bezierTransform_(*this, path_), bezierButificator_(path_) {}

void BezierData::SetPath(BezierPath path) {
  path_ = std::move(path);
  onChanged.Raise();
}

void BezierData::AddControlPoint(int leftIndex, const pv::Vec3& p) {
  pv::Vec3 q = transform().InverseTransformPoint(p);
  // An invalid layout or segment throws here, before any list has changed.
  pv::Vec3 tangent = bezierTransform_.GetTangent(leftIndex, q);
  auto& points = path_.points;
  float chord = glm::length(points[leftIndex + 3] - points[leftIndex]);
  pv::Vec3 h = tangent * (0.25f * chord);
  // The three go between the segment's two handles. For leftIndex = 0 they become points 2, 3 and
  // 4, and the old 2 and 3 move to 5 and 6.
  points.insert(points.begin() + leftIndex + 2, {q - h, q, q + h});
  int k = leftIndex / 3 + 1;
  // Read before the inserts, while k still names the right-hand neighbour.
  pv::Vec3 scale = 0.5f * (path_.scales[k - 1] + path_.scales[k]);
  path_.rotations.insert(path_.rotations.begin() + k, pv::math::Identity());
  path_.scales.insert(path_.scales.begin() + k, scale);
  // This also replaces the identity rotation inserted above with a blend of the neighbours'
  // rotations.
  bezierButificator_.ButifyEdges(leftIndex + 3);
  onChanged.Raise();
}

void BezierData::RemoveControlPoint(int index) {
  int last = path_.pointCount() - 1;
  if (index < 0 || index > last || index % 3 != 0 || path_.controlCount() <= 2 || !path_.LayoutProblem().empty()) {
    return;
  }
  auto& points = path_.points;
  int k = index / 3;
  path_.rotations.erase(path_.rotations.begin() + k);
  path_.scales.erase(path_.scales.begin() + k);
  if (index == 0) {
    points.erase(points.begin(), points.begin() + 3);
  } else if (index == last) {
    points.erase(points.end() - 3, points.end());
  } else {
    points.erase(points.begin() + index - 1, points.begin() + index + 2);
    // Removing 3 from 7 points drops 2, 3 and 4, and the old point 6 moves to 3. It is now an end,
    // so nothing is rebuilt; on a longer path the handles around an inner point are.
    bezierButificator_.RebuildControls(index);  // index now names the next control point
  }
  onChanged.Raise();
}

void BezierData::Butify(int index) {
  bezierButificator_.Butify(index);
  onChanged.Raise();
}

void BezierData::MoveThrough(float step, const PositionHandler& onPositionHandler) const {
  // The negated test also turns away NaN; a step of 0 would keep the inner loop running forever.
  if (!(step > 0)) return;
  for (int from = 0; from < path_.pointCount() - 3; from += 3) {
    // t starts afresh in each segment: a step of 0.25 visits 0.25, 0.5, 0.75 and 1, while 0.3
    // stops at 0.9.
    for (float t = step; t <= 1; t += step) {
      onPositionHandler(from, bezierTransform_.GetPosition(from, t), bezierTransform_.GetWorldRotation(from, t),
                        bezierTransform_.GetWorldScale(from, t));
    }
  }
}

void BezierData::VisitFields(pv::assets::FieldReader& f) {
  f("points", path_.points)("rotations", path_.rotations)("scales", path_.scales);
  // Checked after all three lists are read, because their lengths must agree.
  if (std::string problem = path_.LayoutProblem(); !problem.empty()) f.Fail(problem);
}

}  // namespace palvex::tech_art

PV_REGISTER_COMPONENT(palvex::tech_art::BezierData, "BezierData");
