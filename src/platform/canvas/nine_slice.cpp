#include "platform/canvas/nine_slice.h"

#include <algorithm>

namespace pv::canvas {

namespace {

// How much the borders of an axis must shrink to fit its length (1: not at all).
float Fit(float length, float low, float high) {
  float both = low + high;
  return both > length && both > 0 ? std::max(0.0f, length) / both : 1.0f;
}

std::array<float, 4> Lines(float start, float length, float low, float high) {
  return {start, start + low, start + length - high, start + length};
}

}  // namespace

SliceGrid SliceRect(const Rect& screen, const Rect& uv, Vec2 spriteSize, const SpriteBorder& border, Vec2 pixelsPerBorderPixel) {
  Vec2 scale = pixelsPerBorderPixel;
  // One shrink for both axes, so a rounded corner stays round in a rectangle too small for it.
  float shrink = std::min(Fit(screen.width, border.left * scale.x, border.right * scale.x),
                          Fit(screen.height, border.bottom * scale.y, border.top * scale.y));
  scale *= shrink;
  // The texture is cut at the borders whatever the shrink: a shrunk corner shows the whole corner.
  Vec2 perPixel = {spriteSize.x > 0 ? uv.width / spriteSize.x : 0, spriteSize.y > 0 ? uv.height / spriteSize.y : 0};
  return {Lines(screen.x, screen.width, border.left * scale.x, border.right * scale.x),
          Lines(screen.y, screen.height, border.bottom * scale.y, border.top * scale.y),
          Lines(uv.x, uv.width, border.left * perPixel.x, border.right * perPixel.x),
          Lines(uv.y, uv.height, border.bottom * perPixel.y, border.top * perPixel.y)};
}

}  // namespace pv::canvas
