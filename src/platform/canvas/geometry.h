// Rectangles for the canvas: the renderer's float rectangles (minimum corner and size), in screen
// pixels (origin bottom-left, y up) or in an element's own space.
#pragma once

#include "platform/engine/math.h"
#include "platform/render/rect.h"

namespace pv::canvas {

using Rect = render::Rect;

inline Rect RectFromMinMax(Vec2 min, Vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

}  // namespace pv::canvas
