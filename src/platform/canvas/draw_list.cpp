#include "platform/canvas/draw_list.h"

namespace pv::canvas {

void DrawList::Batch(const std::shared_ptr<const Bitmap>& texture) {
  if (batches_.empty() || batches_.back().texture != texture) batches_.push_back({texture, vertices_.size(), 0});
  batches_.back().vertexCount += 3;
}

void DrawList::AddTriangle(const std::shared_ptr<const Bitmap>& texture, const CanvasVertex& a, const CanvasVertex& b,
                           const CanvasVertex& c) {
  Batch(texture);
  vertices_.insert(vertices_.end(), {a, b, c});
}

void DrawList::AddQuad(const std::shared_ptr<const Bitmap>& texture, const Rect& screen, const Rect& uv, Color color) {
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
}

}  // namespace pv::canvas
