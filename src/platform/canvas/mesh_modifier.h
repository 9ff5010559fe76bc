// A canvas part that reshapes what the graphics of its object draw: after each of them adds its
// triangles, every active and enabled modifier on the object may change those vertices (their
// colours for a gradient tint, their positions for an effect), in the order the modifiers woke.
// Depends on the canvas parts and the draw list.
#pragma once

#include <span>

#include "platform/canvas/canvas_part.h"
#include "platform/canvas/draw_list.h"

namespace pv::canvas {

class MeshModifier : public CanvasPart {
 public:
  MeshModifier() : CanvasPart(Kind::MeshModifier) {}

  // `vertices` are the ones a graphic of the object just added (pixels, three per triangle);
  // `screen` is the graphic's rectangle on the screen, in pixels.
  virtual void ModifyMesh(std::span<CanvasVertex> vertices, const Rect& screen) const = 0;
};

}  // namespace pv::canvas
