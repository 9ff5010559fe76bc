// A canvas group: alpha, interactivity and raycast blocking for a whole subtree of canvas elements.
// Nested groups multiply their alpha and combine their flags.
// Depends on the engine core.
#pragma once

#include "platform/canvas/canvas_part.h"

namespace pv::canvas {

class CanvasGroup : public CanvasPart {
 public:
  CanvasGroup() : CanvasPart(Kind::Group) {}

  float alpha = 1;
  bool interactable = true;    // false: buttons, toggles and scroll views below ignore the pointer
  bool blocksRaycasts = true;  // false: nothing below is hit, the pointer passes through

  template <typename F>
  void VisitFields(F& f) {
    f("alpha", alpha)("interactable", interactable)("blocksRaycasts", blocksRaycasts);
  }
};

// Whether the groups over the object (its own included) let its controls take the pointer.
bool GroupsAllowInteraction(const SceneObject& object);

}  // namespace pv::canvas
