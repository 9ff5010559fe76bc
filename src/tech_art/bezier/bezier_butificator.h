// BezierButificator: recomputes a path's handles so that it flows evenly through its control
// points, and blends inner control points' rotations and scales from their neighbours. Index
// arguments are point indices; a "middle" is a control point's index 3k.
// Operations that need a control point on both sides of the middle (every one but MirrorTangent)
// do nothing where it lacks one: at the ends, and on a path of one segment.
// Depends on the engine's math only.
#pragma once

#include "tech_art/bezier/bezier_path.h"

namespace palvex::tech_art {

class BezierButificator {
 public:
  explicit BezierButificator(BezierPath& path) : path_(path) {}

  // Smooths around a point: an end point rebuilds the handles around the next inner control
  // point; any other point (a handle counts as its control point) smooths the segments it joins.
  void Butify(int index);
  // Each of the four handles around `middle` keeps its direction and gets half the length of the
  // facing handle's projection onto it.
  void RebuildControls(int middle);
  // Lays the middle's handles along the line between its neighbours (a quarter of its length each
  // way), moves the neighbours' facing handles to match, and keeps the curve smooth through the
  // neighbours.
  void ButifySegments(int middle);
  // RebuildControls for the neighbours' facing handles only.
  void ButifyEdges(int middle);
  // Turns the handle at `index` to continue the line of the neighbouring control point's other
  // handle (the control point at index + direction), keeping its length; nothing when those points
  // are not on the path.
  void MirrorTangent(int index, int direction);
  // An inner control point takes the average of its neighbours' rotations and scales.
  void ButifyRotationAndScale(int controlIndex);

 private:
  // Whether `middle` is a control point with a control point on each side.
  bool IsInner(int middle) const;
  // Puts the handle at `origin` + its unit `direction` × half the projection of `facing` - origin.
  void RebuildHandle(int handle, const pv::Vec3& origin, const pv::Vec3& direction, const pv::Vec3& facing);

  BezierPath& path_;
};

}  // namespace palvex::tech_art
