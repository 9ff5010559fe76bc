// The base of everything a canvas draws (images, text labels): a colour with alpha, whether the
// pointer can hit it, and a tint that controls (buttons, toggles) multiply in for their states.
// Depends on the rect transform and the draw list.
#pragma once

#include "platform/canvas/draw_list.h"
#include "platform/canvas/rect_transform.h"
#include "platform/canvas/canvas_part.h"

namespace pv::canvas {

class Graphic : public CanvasPart {
 public:
  Graphic() : CanvasPart(Kind::Graphic) {}

  Color color = Color::White();
  bool raycastTarget = true;
  Color tint = Color::White();  // set by controls; multiplied into the colour

  RectTransform& rectTransform() const;
  // Adds the triangles that draw the graphic over `screen` (pixels) with the final colour; `scale`
  // is the element's scale on the screen (pixels per canvas unit).
  virtual void Populate(DrawList& list, const Rect& screen, Vec2 scale, Color color) const = 0;
  // The size the graphic would like, in canvas units, for layout; negative on an axis without one.
  virtual Vec2 preferredSize() const { return {-1, -1}; }
};

}  // namespace pv::canvas
