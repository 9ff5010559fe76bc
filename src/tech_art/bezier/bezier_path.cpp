/*
 * Checks that a path's three lists fit together and reports the first mismatch, starting with the
 * points because the expected control count comes from them.
 */
#include "tech_art/bezier/bezier_path.h"

namespace palvex::tech_art {

std::string BezierPath::LayoutProblem() const {
  int n = pointCount();
  if (n < 4 || (n - 1) % 3 != 0) {
    return "points: 3n + 1 entries (n >= 1 segments) expected, found " + std::to_string(n);
  }
  // 7 points give (7 - 1) / 3 + 1 = 3 control points.
  int controls = (n - 1) / 3 + 1;
  if (controlCount() != controls) {
    return "rotations: one per control point (" + std::to_string(controls) + ") expected, found " +
           std::to_string(controlCount());
  }
  if (int(scales.size()) != controls) {
    return "scales: one per control point (" + std::to_string(controls) + ") expected, found " +
           std::to_string(scales.size());
  }
  return {};
}

}  // namespace palvex::tech_art
