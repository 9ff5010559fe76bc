// Planar UV projection from above: UV channel 0 of a mesh becomes each vertex's world (x, z)
// position placed in a rectangle, (0, 0) at its minimum corner and (1, 1) at its maximum.
// Depends on the engine's transforms and the renderer's Mesh and Rect.
#pragma once

#include "platform/engine/transform.h"
#include "platform/render/mesh.h"
#include "platform/render/rect.h"

namespace palvex::tech_art {

class UVRectMapper {
 public:
  // Rewrites channel 0, keeping its dimension. Throws std::invalid_argument when the mesh has no
  // channel-0 UV for every vertex or the rectangle has no area.
  static void Map(const pv::Transform& transform, pv::render::Mesh& mesh, const pv::render::Rect& rect);
};

}  // namespace palvex::tech_art
