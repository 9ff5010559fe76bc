/*
 * Tracks how far the vertices in range stretch along the cutter's x axis and stops at the first
 * one that completes both sides.
 */
#include "tech_art/geometry/depth_intersection.h"

#include <algorithm>

namespace palvex::tech_art {

bool DepthIntersection::Intersect(const pv::Transform& intersectionTransform, const pv::Transform& modelTransform,
                                  const pv::render::Mesh& mesh, float requiredDepth, float maxDistance) {
  const pv::Mat4 modelToCutter = intersectionTransform.worldToLocalMatrix() * modelTransform.localToWorldMatrix();
  // Starting at 0 leaves a side unreached until a vertex crosses it: at depth 0.1, x values of 0.2
  // and 0.3 leave lo at 0, so the answer is false.
  float lo = 0, hi = 0;
  for (const pv::Vec3& v : mesh.vertices()) {
    const pv::Vec3 p(modelToCutter * pv::Vec4(v, 1));
    if (glm::length(p) > maxDistance) continue;
    lo = std::min(lo, p.x);
    hi = std::max(hi, p.x);
    if (lo < -requiredDepth && hi > requiredDepth) return true;
  }
  return false;
}

}  // namespace palvex::tech_art
