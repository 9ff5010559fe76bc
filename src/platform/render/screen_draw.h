// The 2D drawing input of the canvas: triangles in screen pixels (origin bottom-left, y up), three
// vertices each, with texture coordinates (origin bottom-left of the picture) and a colour that
// multiplies the texture (straight alpha). Batches share one texture (none: solid colour) and an
// optional clipping rectangle (scroll views); later batches draw over earlier ones.
#pragma once

#include <cstddef>
#include <optional>

#include "platform/engine/math.h"
#include "platform/render/rect.h"
#include "platform/render/texture.h"

namespace pv::render {

struct ScreenVertex {
  Vec2 position;  // pixels
  Vec2 uv;
  Color color;
};

struct ScreenBatch {
  const Texture* texture = nullptr;  // must live until the draw call returns
  std::size_t firstVertex = 0;
  std::size_t vertexCount = 0;       // a multiple of three
  std::optional<Rect> clip;          // pixels; nothing outside it is drawn
};

// Draw orders within the engine's Render phase: the 3D cameras, then the canvas, then presenting
// (the window presents at kPresentRenderOrder + 1).
constexpr int kCamerasRenderOrder = 0;
constexpr int kCanvasRenderOrder = 100;
constexpr int kPresentRenderOrder = 1000;

}  // namespace pv::render
