#include "platform/canvas/image.h"

#include <array>

namespace pv::canvas {

namespace {

// The whole texture, or the sprite's region of its atlas.
Rect UvOf(const Sprite* sprite) { return sprite ? sprite->uv : Rect{0, 0, 1, 1}; }

// A point of a rectangle given in the unit square's coordinates (-1..1 on each axis).
Vec2 At(const Rect& r, Vec2 unit) { return r.center() + unit * r.size() * 0.5f; }

}  // namespace

Vec2 Image::preferredSize() const { return sprite ? sprite->size : Vec2(0, 0); }

void Image::Populate(DrawList& list, const Rect& screen, Vec2 scale, Color c) const {
  if (type == Type::Sliced && sprite && sprite->border.any()) return PopulateSliced(list, screen, scale, c);
  const TextureRef& texture = sprite ? sprite->texture : nullptr;
  Rect uv = UvOf(sprite.get());
  if (fill == Fill::None || fillAmount_ >= 1) return list.AddQuad(texture, screen, uv, c);
  if (fillAmount_ <= 0) return;
  if (fill == Fill::Radial) return PopulateRadial(list, screen, uv, c);

  // A linear fill keeps the part of the rectangle (and of the texture) next to the origin edge.
  int axis = fill == Fill::Horizontal ? 0 : 1;
  bool fromFar = fillStart == (axis == 0 ? FillStart::Right : FillStart::Top);
  Rect s = screen, t = uv;
  float* sPos[2] = {&s.x, &s.y};
  float* sLen[2] = {&s.width, &s.height};
  float* tPos[2] = {&t.x, &t.y};
  float* tLen[2] = {&t.width, &t.height};
  if (fromFar) {
    *sPos[axis] += *sLen[axis] * (1 - fillAmount_);
    *tPos[axis] += *tLen[axis] * (1 - fillAmount_);
  }
  *sLen[axis] *= fillAmount_;
  *tLen[axis] *= fillAmount_;
  list.AddQuad(texture, s, t, c);
}

void Image::PopulateSliced(DrawList& list, const Rect& screen, Vec2 scale, Color c) const {
  SliceGrid grid = SliceRect(screen, sprite->uv, sprite->size, sprite->border, scale * cornerScale);
  for (size_t j = 0; j < 3; ++j) {
    for (size_t i = 0; i < 3; ++i) {
      Rect cell = RectFromMinMax({grid.x[i], grid.y[j]}, {grid.x[i + 1], grid.y[j + 1]});
      if (cell.width <= 0 || cell.height <= 0) continue;
      list.AddQuad(sprite->texture, cell, RectFromMinMax({grid.u[i], grid.v[j]}, {grid.u[i + 1], grid.v[j + 1]}), c);
    }
  }
}

void Image::PopulateRadial(DrawList& list, const Rect& screen, const Rect& uv, Color c) const {
  // Corners of the unit square in clockwise order on the screen (y up), and the middles of the
  // edges the sweep may start at, each followed by the corner it reaches first going clockwise.
  static constexpr std::array<Vec2, 4> kCorners = {Vec2(-1, 1), Vec2(1, 1), Vec2(1, -1), Vec2(-1, -1)};
  struct Start {
    Vec2 middle;
    int firstCorner;
  };
  static constexpr Start kStarts[] = {{{-1, 0}, 0}, {{1, 0}, 2}, {{0, -1}, 3}, {{0, 1}, 1}};  // Left, Right, Bottom, Top
  Start start = kStarts[int(fillStart)];

  // The path from the edge middle round the square and back; its legs are 1, 2, 2, 2 and 1 long.
  std::array<Vec2, 6> path;
  path[0] = path[5] = start.middle;
  for (int i = 0; i < 4; ++i) {
    int corner = clockwise ? start.firstCorner + i : start.firstCorner - 1 - i;
    path[size_t(i + 1)] = kCorners[size_t((corner + 4) % 4)];
  }
  // Every unit of path length sweeps the same area (a triangle of height 1 from the centre), so the
  // filled area is exactly fillAmount of the rectangle.
  float remaining = fillAmount_ * 8;
  auto vertex = [&](Vec2 unit) { return CanvasVertex{At(screen, unit), At(uv, unit), c}; };
  CanvasVertex centre = vertex({0, 0});
  const TextureRef& texture = sprite ? sprite->texture : nullptr;
  for (size_t i = 0; i < 5 && remaining > 0; ++i) {
    Vec2 a = path[i], b = path[i + 1];
    float length = glm::length(b - a);
    Vec2 end = remaining >= length ? b : a + (b - a) * (remaining / length);
    remaining -= length;
    list.AddTriangle(texture, centre, vertex(a), vertex(end));
  }
}

}  // namespace pv::canvas
