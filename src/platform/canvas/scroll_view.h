// A scroll view: content larger than its viewport, moved by dragging. Past an edge the content
// follows the finger less and less (elastic) and springs back once released, or stops hard at the
// edge (not elastic). A released drag keeps its speed and slows down (inertia). Drags that begin
// on anything inside the content (buttons included) move the view; such a drag takes the press
// away from the button, so it gives no click. Drags can also be forwarded from elsewhere by calling
// OnDragBegin, OnDragMove and OnDragEnd.
// Positions are the content's anchored position, in the units of the content's parent.
// Depends on rect transforms and the pointer events.
#pragma once

#include "platform/canvas/rect_transform.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/pointer_events.h"

namespace pv::canvas {

class ScrollView : public Component, public IDragReceiver {
 public:
  Handle<RectTransform> content;
  Handle<RectTransform> viewport;  // empty: the scroll view's own rectangle
  bool horizontal = true;
  bool vertical = true;
  bool elastic = true;
  float elasticity = 0.1f;        // about how long the spring back takes, in seconds
  bool inertia = true;
  float decelerationRate = 0.135f;  // share of the speed kept after a second

  Event<PointerEvent&> dragBegan;
  Event<PointerEvent&> dragMoved;
  Event<PointerEvent&> dragEnded;

  bool dragging() const { return dragging_; }
  Vec2 velocity() const { return velocity_; }
  void StopMovement() { velocity_ = {0, 0}; }
  // How far the content is scrolled on each axis: 0 at the left or bottom end, 1 at the right or top.
  Vec2 normalizedPosition() const;
  void SetNormalizedPosition(Vec2 position);

  void OnDragBegin(PointerEvent& event) override;
  void OnDragMove(PointerEvent& event) override;
  void OnDragEnd(PointerEvent& event) override;

  template <typename F>
  void VisitFields(F& f) {
    f("content", content)("viewport", viewport)("horizontal", horizontal)("vertical", vertical)("elastic", elastic);
    f("elasticity", elasticity)("inertia", inertia)("decelerationRate", decelerationRate);
  }

 protected:
  void LateUpdate() override;

 private:
  struct Bounds {
    Rect view;     // in the viewport's space
    Rect content;  // in the viewport's space, grown to the view's size where smaller
  };
  RectTransform& View() const;
  Bounds Measure() const;
  // What must be added to the content position (moved by `delta`) to bring it back inside.
  Vec2 Offset(const Bounds& bounds, Vec2 delta) const;
  // Local units of the content's parent per screen pixel.
  Vec2 UnitsPerPixel() const;
  void SetContentPosition(Vec2 position);

  bool dragging_ = false;
  Vec2 pointerStart_{0, 0};
  Vec2 contentStart_{0, 0};
  Vec2 velocity_{0, 0};
  Vec2 previousPosition_{0, 0};
};

}  // namespace pv::canvas
