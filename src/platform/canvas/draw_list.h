// What a frame of the canvas draws: triangles in screen pixels (origin bottom-left), each with a
// texture coordinate and a colour, in batches that share one texture. Painter's order: later
// triangles are drawn over earlier ones. The renderer turns it into GPU draws; headless runs and
// tests read it directly. Knows nothing of how it is drawn.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/canvas/geometry.h"
#include "platform/engine/math.h"

namespace pv::canvas {

// RGBA8 pixels, top row first. Texture coordinates have their origin at the bottom-left of the
// picture (v = 1 is the top row).
struct Bitmap {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
  std::string name;
};

struct CanvasVertex {
  Vec2 position;  // screen pixels
  Vec2 uv;
  Color color;
};

struct DrawBatch {
  std::shared_ptr<const Bitmap> texture;  // null: untextured (solid colour)
  std::size_t firstVertex = 0;
  std::size_t vertexCount = 0;  // three per triangle
};

class DrawList {
 public:
  void AddTriangle(const std::shared_ptr<const Bitmap>& texture, const CanvasVertex& a, const CanvasVertex& b,
                   const CanvasVertex& c);
  // An axis-aligned quad: `uv` is the texture rectangle mapped onto `screen`.
  void AddQuad(const std::shared_ptr<const Bitmap>& texture, const Rect& screen, const Rect& uv, Color color);
  void Clear();

  const std::vector<CanvasVertex>& vertices() const { return vertices_; }
  const std::vector<DrawBatch>& batches() const { return batches_; }

 private:
  void Batch(const std::shared_ptr<const Bitmap>& texture);
  std::vector<CanvasVertex> vertices_;
  std::vector<DrawBatch> batches_;
};

}  // namespace pv::canvas
