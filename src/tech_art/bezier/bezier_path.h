// The lists a Bezier path is made of, shared by its data component, evaluator and smoother.
// Layout: `points` holds 3n + 1 entries for n segments. Control point k is points[3k]; its incoming
// handle is points[3k - 1] and its outgoing handle points[3k + 1]; segment k runs through points
// 3k .. 3k + 3. `rotations` and `scales` hold one entry per control point (n + 1).
// Depends on the engine's math only.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/math.h"

namespace palvex::tech_art {

struct BezierPath {
  std::vector<pv::Vec3> points;
  std::vector<pv::Quat> rotations;
  std::vector<pv::Vec3> scales;

  int pointCount() const { return int(points.size()); }
  int controlCount() const { return int(rotations.size()); }
  // What is wrong with the layout, or "" when the lists are in step.
  std::string LayoutProblem() const;
};

}  // namespace palvex::tech_art
