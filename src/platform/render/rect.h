// A rectangle of floats: the minimum corner and the size. Used for pixel rectangles on the screen
// (origin bottom-left, y up), for normalised viewport rectangles and for texture coordinate rects.
#pragma once

#include "platform/engine/math.h"

namespace pv::render {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  Vec2 min() const { return {x, y}; }
  Vec2 max() const { return {x + width, y + height}; }
  Vec2 size() const { return {width, height}; }
  Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // Half-open on the maximum edges, so neighbouring rectangles never both contain a point.
  bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
  // The overlap of two rectangles; empty (zero size) when they do not meet.
  Rect Intersect(const Rect& other) const;
  bool operator==(const Rect&) const = default;
};

}  // namespace pv::render
