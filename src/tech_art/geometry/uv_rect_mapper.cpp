/*
 * Checks the mesh and the rectangle before changing anything, then overwrites a copy of channel 0
 * vertex by vertex and hands it back to the mesh in one call.
 */
#include "tech_art/geometry/uv_rect_mapper.h"

#include <stdexcept>
#include <string>

namespace palvex::tech_art {

void UVRectMapper::Map(const pv::Transform& transform, pv::render::Mesh& mesh, const pv::render::Rect& rect) {
  const auto& vertices = mesh.vertices();
  std::vector<pv::Vec4> uvs = mesh.uv(0);
  if (uvs.size() != vertices.size()) {
    throw std::invalid_argument("UVRectMapper::Map(): mesh '" + mesh.name() + "' has " + std::to_string(uvs.size()) +
                                " UVs in channel 0 for " + std::to_string(vertices.size()) + " vertices");
  }
  if (!(rect.width != 0 && rect.height != 0)) {
    throw std::invalid_argument("UVRectMapper::Map(): the rectangle has no area");
  }
  const pv::Mat4& toWorld = transform.localToWorldMatrix();
  for (size_t i = 0; i < vertices.size(); ++i) {
    const pv::Vec3 world(toWorld * pv::Vec4(vertices[i], 1));
    // With minimum (10, 20) and size (4, 2), a vertex at world x 11, z 21 gets (0.25, 0.5).
    // Nothing is clamped: vertices outside the rectangle get values outside 0..1.
    const pv::Vec2 uv = (pv::Vec2(world.x, world.z) - rect.min()) / rect.size();
    uvs[i] = pv::Vec4(uv, 0, 0);
  }
  mesh.SetUVs(0, std::move(uvs), mesh.uvDimension(0));
}

}  // namespace palvex::tech_art
