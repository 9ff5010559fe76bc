/*
 * Moves the handles of a path in place and leaves its control points where they are. Butify picks
 * the method: RebuildControls for the path's ends, ButifySegments for the rest. Each rebuilding
 * method first requires an inner middle, copies the points it needs, writes the handles and
 * finishes by blending that control point's rotation and scale.
 */
#include "tech_art/bezier/bezier_butificator.h"

namespace palvex::tech_art {

bool BezierButificator::IsInner(int middle) const {
  // On a path of 7 points only 3 passes, since 3 - 3 = 0 and 3 + 3 = 6 < 7.
  return middle % 3 == 0 && middle - 3 >= 0 && middle + 3 < path_.pointCount();
}

void BezierButificator::Butify(int index) {
  int last = path_.pointCount() - 1;
  if (index <= 0) {
    RebuildControls(3);
  } else if (index >= last) {
    RebuildControls(last - 3);
  } else {
    // Points 2, 3 and 4 all give 3, as (2 + 1) / 3 * 3 = 3 and (4 + 1) / 3 * 3 = 3. Point 1 gives
    // 0, an end, where ButifySegments does nothing.
    ButifySegments((index + 1) / 3 * 3);  // a handle belongs to its nearest control point
  }
}

void BezierButificator::RebuildHandle(int handle, const pv::Vec3& origin, const pv::Vec3& direction,
                                      const pv::Vec3& facing) {
  pv::Vec3 n = pv::math::Normalized(direction);
  // With origin (0, 0, 0), direction +Z and facing (0, 3, 4), the projection is 4 and the handle
  // lands at (0, 0, 2).
  path_.points[handle] = origin + n * (0.5f * glm::dot(facing - origin, n));
}

void BezierButificator::RebuildControls(int middle) {
  if (!IsInner(middle)) return;
  auto& p = path_.points;
  // A .. G, read before any change.
  const pv::Vec3 a = p[middle - 3], b = p[middle - 2], c = p[middle - 1], d = p[middle], e = p[middle + 1],
                 f = p[middle + 2], g = p[middle + 3];
  // Each handle is measured against the old position of the one it faces, so the order of these
  // calls does not matter.
  RebuildHandle(middle - 2, a, b - a, c);
  RebuildHandle(middle + 2, g, f - g, e);
  RebuildHandle(middle + 1, d, e - d, f);
  RebuildHandle(middle - 1, d, c - d, b);
  ButifyRotationAndScale(middle / 3);
}

// The middle's own handles stay untouched, which AddControlPoint needs for the pair it has just
// placed.
void BezierButificator::ButifyEdges(int middle) {
  if (!IsInner(middle)) return;
  auto& p = path_.points;
  const pv::Vec3 a = p[middle - 3], b = p[middle - 2], c = p[middle - 1], e = p[middle + 1], f = p[middle + 2],
                 g = p[middle + 3];
  RebuildHandle(middle - 2, a, b - a, c);
  RebuildHandle(middle + 2, g, f - g, e);
  ButifyRotationAndScale(middle / 3);
}

void BezierButificator::ButifySegments(int middle) {
  if (!IsInner(middle)) return;
  auto& p = path_.points;
  const pv::Vec3 a = p[middle - 3], d = p[middle], g = p[middle + 3];
  // v - w equals g - a, so d's handles run parallel to the line a-g. For a = (0, 0, 0), d = (0, 2,
  // 4), g = (0, 0, 8) they become (0, 2, 2) and (0, 2, 6), and the facing handles (0, 1, 0) and
  // (0, 1, 8).
  const pv::Vec3 v = d - a, w = d - g;
  p[middle - 2] = a + 0.25f * (v + w);
  p[middle + 2] = g + 0.25f * (v + w);
  p[middle + 1] = d + 0.25f * (v - w);
  p[middle - 1] = d + 0.25f * (w - v);
  // A neighbour has an outer handle to line up with only when it is not the path's end.
  if (middle - 4 >= 0) MirrorTangent(middle - 2, -1);
  if (middle + 4 < path_.pointCount()) MirrorTangent(middle + 2, +1);
  ButifyRotationAndScale(middle / 3);
}

void BezierButificator::MirrorTangent(int index, int direction) {
  auto& p = path_.points;
  int far = index + 2 * direction;
  if (index < 0 || index >= path_.pointCount() || far < 0 || far >= path_.pointCount()) return;
  const pv::Vec3 a = p[index + direction];
  const pv::Vec3 b = p[far];
  // The old p[index] supplies the length: around a = (0, 0, 0), with b = (0, 0, -1), a handle at
  // (0, 3, 0) turns to (0, 0, 3).
  p[index] = a + pv::math::Normalized(a - b) * glm::length(p[index] - a);
}

void BezierButificator::ButifyRotationAndScale(int controlIndex) {
  if (controlIndex <= 0 || controlIndex + 1 >= path_.controlCount() ||
      controlIndex + 1 >= int(path_.scales.size())) {
    return;
  }
  int k = controlIndex;
  // The control point's own old values are replaced, not mixed in: scales 1 and 3 on either side
  // give 2.
  path_.rotations[k] = pv::math::Lerp(path_.rotations[k - 1], path_.rotations[k + 1], 0.5f);
  path_.scales[k] = 0.5f * (path_.scales[k - 1] + path_.scales[k + 1]);
}

}  // namespace palvex::tech_art
