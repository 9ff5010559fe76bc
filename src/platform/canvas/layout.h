// Automatic layout of canvas elements: horizontal and vertical layout groups that place (and
// optionally size) their children in a row or a column, a content-size fitter that sizes its own
// element to what its content wants, and size hints that state an element's wishes.
// A layout pass first measures bottom-up (every element's minimum, preferred and flexible size:
// from a layout group's children, or from its graphics such as text and sprites, then overridden by
// its size hint), then sets sizes and positions top-down. Each canvas runs one pass over its tree every
// frame; RebuildLayoutImmediate runs one at once, so code that changed a text can read the new
// rectangles in the same frame. Inactive children and those whose hint says ignoreLayout take no part.
// Depends on rect transforms and graphics.
#pragma once

#include "platform/canvas/alignment.h"
#include "platform/canvas/rect_transform.h"
#include "platform/canvas/canvas_part.h"

namespace pv::canvas {

// States an element's sizes for the group it is in; negative values leave a size unstated.
class LayoutSizeHint : public CanvasPart {
 public:
  LayoutSizeHint() : CanvasPart(Kind::SizeHint) {}

  float minWidth = -1, minHeight = -1;
  float preferredWidth = -1, preferredHeight = -1;
  float flexibleWidth = -1, flexibleHeight = -1;
  bool ignoreLayout = false;

  template <typename F>
  void VisitFields(F& f) {
    f("minWidth", minWidth)("minHeight", minHeight)("preferredWidth", preferredWidth)("preferredHeight",
                                                                                     preferredHeight);
    f("flexibleWidth", flexibleWidth)("flexibleHeight", flexibleHeight)("ignoreLayout", ignoreLayout);
  }
};

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;

  template <typename F>
  void VisitFields(F& f) {
    f("left", left)("right", right)("top", top)("bottom", bottom);
  }
};

enum class LayoutDirection { Horizontal, Vertical };

// Children in a row (left to right) or a column (top to bottom). A group that controls its
// children's size on an axis gives each its preferred size (shrunk toward its minimum when space is
// short, grown by its flexible share of what is left); otherwise a child keeps its size. Expanding
// makes every child flexible on that axis.
class LayoutGroup : public CanvasPart {
 public:
  LayoutGroup() : CanvasPart(Kind::Layout) {}

  LayoutDirection direction = LayoutDirection::Vertical;
  Padding padding;
  float spacing = 0;
  Alignment childAlignment = Alignment::TopLeft;
  bool controlChildWidth = false, controlChildHeight = false;
  bool expandChildWidth = true, expandChildHeight = true;
  bool reversed = false;

  int axis() const { return direction == LayoutDirection::Horizontal ? 0 : 1; }
  bool controls(int axis) const { return axis == 0 ? controlChildWidth : controlChildHeight; }
  bool expands(int axis) const { return axis == 0 ? expandChildWidth : expandChildHeight; }

  template <typename F>
  void VisitFields(F& f) {
    f("direction", direction)("padding", padding)("spacing", spacing)("childAlignment", childAlignment);
    f("controlChildWidth", controlChildWidth)("controlChildHeight", controlChildHeight);
    f("expandChildWidth", expandChildWidth)("expandChildHeight", expandChildHeight)("reversed", reversed);
  }
};

// Sizes its own element on each axis to the minimum or preferred size of its content.
class SizeFitter : public CanvasPart {
 public:
  SizeFitter() : CanvasPart(Kind::Fitter) {}

  enum class Fit { None, Minimum, Preferred };
  Fit horizontal = Fit::None;
  Fit vertical = Fit::None;

  template <typename F>
  void VisitFields(F& f) {
    f("horizontal", horizontal)("vertical", vertical);
  }
};

// Measures and lays out the element's subtree at once.
void RebuildLayoutImmediate(RectTransform& root);

struct ElementTree;
// Lays out a tree already taken, its root placed at `rootPlaced`, and sets where every node ends
// up (the canvas's pass each frame).
void RunLayout(ElementTree& tree, const RectTransform::Resolved& rootPlaced);

}  // namespace pv::canvas
