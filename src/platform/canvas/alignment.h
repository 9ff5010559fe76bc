// Where content sits inside a rectangle: nine positions, for text and for layout groups.
#pragma once

#include "platform/engine/math.h"

namespace pv::canvas {

enum class Alignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// The position as fractions of the rectangle from its bottom-left corner: TopLeft is (0, 1).
inline Vec2 AlignmentFraction(Alignment alignment) {
  int i = int(alignment);
  return {float(i % 3) * 0.5f, 1 - float(i / 3) * 0.5f};
}

}  // namespace pv::canvas
