// The base of the components a canvas reads every frame (rect transforms, graphics, canvas groups,
// clips and the layout parts). Each says what it is, so one cast per component sorts an object's
// components when the canvas walks its tree.
// Depends on the engine core.
#pragma once

#include "platform/engine/component.h"

namespace pv::canvas {

class CanvasPart : public Component {
 public:
  enum class Kind { Rect, Graphic, Group, Clip, Layout, SizeHint, Fitter };
  Kind canvasKind() const { return kind_; }

 protected:
  explicit CanvasPart(Kind kind) : kind_(kind) {}

 private:
  Kind kind_;
};

}  // namespace pv::canvas
