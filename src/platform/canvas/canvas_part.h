// The base of the components a canvas reads every frame (rect transforms, graphics, canvas groups,
// clips and the layout parts). Each part joins its object's rect transform when it wakes (adding
// one if the object has none) and leaves it when destroyed, so the canvas finds an element's parts
// and their kinds without searching the object's components every frame.
// Depends on the engine core.
#pragma once

#include "platform/engine/component.h"

namespace pv::canvas {

class RectTransform;

class CanvasPart : public Component {
 public:
  enum class Kind { Rect, Graphic, Group, Clip, Layout, SizeHint, Fitter, MeshModifier };
  Kind canvasKind() const { return kind_; }

 protected:
  explicit CanvasPart(Kind kind) : kind_(kind) {}
  // Subclasses that override these call them.
  void Awake() override;
  void OnDestroy() override;

 private:
  Kind kind_;
  Handle<RectTransform> rect_;
};

}  // namespace pv::canvas
