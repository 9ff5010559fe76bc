/*
 * Finds an overlap from the larger minimum and the smaller maximum: x spans 0 to 4 and 3 to 8 give
 * x 3, width 1.
 */
#include "platform/render/rect.h"

#include <algorithm>

namespace pv::render {

Rect Rect::Intersect(const Rect& other) const {
  float x0 = std::max(x, other.x), y0 = std::max(y, other.y);
  float x1 = std::min(x + width, other.x + other.width), y1 = std::min(y + height, other.y + other.height);
  if (x1 <= x0 || y1 <= y0) return {x0, y0, 0, 0};
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace pv::render
