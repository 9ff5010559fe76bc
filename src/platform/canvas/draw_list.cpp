/*
 * Collects triangles into one vertex array and splits it into consecutive batches, each with one
 * texture and clip, which Submit passes to the renderer.
 */
#include "platform/canvas/draw_list.h"

#include "platform/render/render_system.h"

namespace pv::canvas {

void DrawList::Batch(const TextureRef& texture) {
  // Only the last batch can be extended, which preserves painter's order: textures A, B, A give
  // three batches, not two.
  if (batches_.empty() || batches_.back().texture != texture || batches_.back().clip != clip_) {
    batches_.push_back({texture, vertices_.size(), 0, clip_});
  }
  batches_.back().vertexCount += 3;
}

void DrawList::AddTriangle(const TextureRef& texture, const CanvasVertex& a, const CanvasVertex& b, const CanvasVertex& c) {
  if (texture || !solid_.texture) {
    Batch(texture);
    vertices_.insert(vertices_.end(), {a, b, c});
    return;
  }
  // The vertices' own texture coordinates are replaced by the single solid one, so the whole
  // triangle samples one spot and shows its vertex colours.
  Batch(solid_.texture);
  vertices_.insert(vertices_.end(), {{a.position, solid_.uv, a.color}, {b.position, solid_.uv, b.color},
                                     {c.position, solid_.uv, c.color}});
}

void DrawList::AddQuad(const TextureRef& texture, const Rect& screen, const Rect& uv, Color color) {
  CanvasVertex bl{screen.min(), uv.min(), color};
  CanvasVertex br{{screen.max().x, screen.y}, {uv.max().x, uv.y}, color};
  CanvasVertex tr{screen.max(), uv.max(), color};
  CanvasVertex tl{{screen.x, screen.max().y}, {uv.x, uv.max().y}, color};
  AddTriangle(texture, bl, br, tr);
  AddTriangle(texture, bl, tr, tl);
}

void DrawList::Clear() {
  vertices_.clear();
  batches_.clear();
  clip_.reset();
  solid_ = {};
}

void DrawList::Submit(render::RenderSystem& renderer) const {
  if (vertices_.empty()) return;
  std::vector<render::ScreenBatch> batches;
  batches.reserve(batches_.size());
  // The renderer gets raw pointers; batches_ holds the owning references during the call.
  for (const DrawBatch& b : batches_) batches.push_back({b.texture.get(), b.firstVertex, b.vertexCount, b.clip});
  renderer.DrawScreen(vertices_, batches);
}

}  // namespace pv::canvas
