// Whether a model reaches past a required depth on both sides of a cutting object's x axis: the
// model's vertices are taken into the cutter's local space, those farther than a radius from its
// origin are ignored, and the rest must reach below -depth and above +depth in x.
// Depends on the engine's transforms and the renderer's Mesh.
#pragma once

#include "platform/engine/transform.h"
#include "platform/render/mesh.h"

namespace palvex::tech_art {

class DepthIntersection {
 public:
  static bool Intersect(const pv::Transform& intersectionTransform, const pv::Transform& modelTransform,
                        const pv::render::Mesh& mesh, float requiredDepth, float maxDistance);
};

}  // namespace palvex::tech_art
