// Nine-slice geometry: a sprite with borders stretched over a rectangle so that its corners keep
// their size, its edges stretch along their length and its middle stretches both ways. The grid
// says where the cuts fall on the screen and in the texture; it draws nothing itself.
// Depends on canvas rectangles.
#pragma once

#include <array>

#include "platform/canvas/geometry.h"

namespace pv::canvas {

// The widths of a sprite's edges that keep their size when it stretches, in sprite pixels.
struct SpriteBorder {
  float left = 0, bottom = 0, right = 0, top = 0;
  bool any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
  bool operator==(const SpriteBorder&) const = default;
};

// Four cut lines per axis, in ascending order: screen pixels (x, y) and texture coordinates (u, v).
// Cell (i, j), for i and j in 0..2, spans x[i]..x[i + 1] and y[j]..y[j + 1]; a cell may be empty.
struct SliceGrid {
  std::array<float, 4> x, y, u, v;
};

// Cuts `screen` for a sprite of `spriteSize` pixels whose region of the texture is `uv`. A border
// pixel covers `pixelsPerBorderPixel` screen pixels on each axis. Where the two borders of an axis
// are together wider than the rectangle, both shrink in proportion and meet, leaving no middle.
SliceGrid SliceRect(const Rect& screen, const Rect& uv, Vec2 spriteSize, const SpriteBorder& border, Vec2 pixelsPerBorderPixel);

}  // namespace pv::canvas
