// What a frame of the canvas draws: screen triangles for the renderer (pixels, origin bottom-left),
// each vertex with a texture coordinate and a colour, in batches that share one texture and one
// clipping rectangle. Painter's order: later triangles are drawn over earlier ones. Untextured
// triangles sample the solid fill when one is set (a white texel of the glyph atlas), so solid
// colour and text share batches. The list keeps its textures alive until it is cleared; headless
// runs and tests read it directly.
// Depends on the renderer's screen drawing types.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/canvas/geometry.h"
#include "platform/render/screen_draw.h"
#include "platform/render/texture.h"

namespace pv::render {
class RenderSystem;
}

namespace pv::canvas {

using Texture = render::Texture;
using TextureRef = std::shared_ptr<const Texture>;
using CanvasVertex = render::ScreenVertex;

struct DrawBatch {
  TextureRef texture;  // null: untextured (solid colour)
  std::size_t firstVertex = 0;
  std::size_t vertexCount = 0;  // three per triangle
  std::optional<Rect> clip;     // pixels; nothing outside it is drawn
};

// A white spot of a texture that solid-colour triangles sample.
struct SolidFill {
  TextureRef texture;
  Vec2 uv{0, 0};
};

class DrawList {
 public:
  // Untextured triangles added from now on sample this (no texture: they stay untextured).
  void SetSolid(SolidFill solid) { solid_ = std::move(solid); }
  // Clips what is added from now on (nullopt: no clipping).
  void SetClip(const std::optional<Rect>& clip) { clip_ = clip; }
  void AddTriangle(const TextureRef& texture, const CanvasVertex& a, const CanvasVertex& b, const CanvasVertex& c);
  // An axis-aligned quad: `uv` is the texture rectangle mapped onto `screen`.
  void AddQuad(const TextureRef& texture, const Rect& screen, const Rect& uv, Color color);
  void Clear();
  // Draws the list over what the cameras drew.
  void Submit(render::RenderSystem& renderer) const;

  const std::vector<CanvasVertex>& vertices() const { return vertices_; }
  // The vertices from `first` on, to change in place (mesh modifiers).
  std::span<CanvasVertex> VerticesFrom(std::size_t first) { return std::span(vertices_).subspan(first); }
  const std::vector<DrawBatch>& batches() const { return batches_; }

 private:
  void Batch(const TextureRef& texture);
  std::vector<CanvasVertex> vertices_;
  std::vector<DrawBatch> batches_;
  std::optional<Rect> clip_;
  SolidFill solid_;
};

}  // namespace pv::canvas
