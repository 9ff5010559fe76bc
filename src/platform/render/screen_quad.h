// The 2D drawing unit of the canvas: a screen-space quad in pixels (origin bottom-left, y up) with a
// colour, an optional texture and UV rectangle, an optional clipping rectangle (scroll views) and an
// optional fill (horizontal, vertical or radial, as image fill amounts are drawn).
// Consecutive quads with the same texture and clipping go to the GPU as one batch.
#pragma once

#include <optional>

#include "platform/engine/math.h"
#include "platform/render/rect.h"
#include "platform/render/texture.h"

namespace pv::render {

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

// Where a fill starts. Horizontal: Left or Right; Vertical: Bottom or Top; radial: any of the four.
enum class FillOrigin { Bottom = 0, Right = 1, Top = 2, Left = 3 };

struct ScreenQuad {
  Rect rect;                          // pixels
  Color color = Color::White();       // multiplies the texture (straight alpha)
  const Texture* texture = nullptr;   // nullptr: a solid colour; must live until the call returns
  Rect uv{0, 0, 1, 1};                // part of the texture, origin bottom-left
  std::optional<Rect> clip;           // pixels; nothing outside it is drawn
  FillMethod fill = FillMethod::None;
  float fillAmount = 1;               // 0..1 of the quad shown
  FillOrigin fillOrigin = FillOrigin::Left;
  bool fillClockwise = true;          // radial fills only
};

// Draw orders within the engine's Render phase: the 3D cameras, then the canvas, then presenting.
constexpr int kCamerasRenderOrder = 0;
constexpr int kCanvasRenderOrder = 100;
constexpr int kPresentRenderOrder = 1000;

}  // namespace pv::render
