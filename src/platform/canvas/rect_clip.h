// Clips the element's children to its rectangle: outside it they are neither drawn nor hit (a
// scroll view's viewport). Clips nest: a child of two clips shows only where both overlap.
// Depends on the engine core.
#pragma once

#include "platform/canvas/canvas_part.h"

namespace pv::canvas {

class RectClip : public CanvasPart {
 public:
  RectClip() : CanvasPart(Kind::Clip) {}

  template <typename F>
  void VisitFields(F&) {}
};

}  // namespace pv::canvas
