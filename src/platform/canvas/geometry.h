// Rectangles of floats for the canvas: the minimum corner and the size, in screen pixels (origin
// bottom-left, y up) or in an element's own space.
#pragma once

#include "platform/engine/math.h"

namespace pv::canvas {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  static Rect FromMinMax(Vec2 min, Vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }
  Vec2 min() const { return {x, y}; }
  Vec2 max() const { return {x + width, y + height}; }
  Vec2 size() const { return {width, height}; }
  Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // Half-open on the maximum edges, so neighbouring rectangles never both contain a point.
  bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
  bool operator==(const Rect&) const = default;
};

}  // namespace pv::canvas
