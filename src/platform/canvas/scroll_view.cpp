/*
 * Moves a content rectangle behind a view by writing its anchored position. While a drag runs,
 * OnDragMove places the content from the drag's start values, and LateUpdate only samples its
 * speed; once released, LateUpdate takes over and springs, coasts or stops it. Both rely on
 * Measure, which brings view and content into one space, and on Offset, which tells how far the
 * content has left an edge. Position writes go through SetContentPosition, which holds the axes
 * that may not scroll.
 */
#include "platform/canvas/scroll_view.h"

#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"

namespace pv::canvas {

namespace {

// How far content stretched `over` past an edge is drawn: less and less as it goes further, never
// more than the view's size.
float RubberBand(float over, float viewSize) {
  // With a view of 200, a pull of 100 gives (1 - 1 / 1.275) * 200, about 43; the result keeps the
  // sign of the pull.
  if (viewSize <= 0) return 0;
  return (1 - 1 / (std::fabs(over) * 0.55f / viewSize + 1)) * viewSize * (over < 0 ? -1.f : 1.f);
}

// A critically damped spring toward `target` that takes about `smoothTime` seconds.
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2 / smoothTime;
  float x = omega * dt;
  // The polynomial approximates e^x, so decay stays between 0 and 1 even for a long frame and the
  // spring cannot blow up.
  float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (speed + omega * change) * dt;
  speed = (speed - omega * temp) * decay;
  float out = target + (change + temp) * decay;
  // Never past the target.
  if ((target - current > 0) == (out > target)) {
    out = target;
    speed = 0;
  }
  return out;
}

constexpr float kMinSpeed = 1;  // units per second below which movement stops

}  // namespace

RectTransform& ScrollView::View() const {
  if (RectTransform* v = viewport.get()) return *v;
  return RectOf(sceneObject());
}

ScrollView::Bounds ScrollView::Measure() const {
  RectTransform& view = View();
  Bounds b{view.rect(), {}};
  RectTransform* c = content.get();
  // Without content both rectangles are equal, which makes the offset and the scroll range zero.
  if (!c) return {b.view, b.view};
  Placement place = view.placement();
  Rect screen = c->screenRect();
  Vec2 min = place.ToLocal(screen.min()), max = place.ToLocal(screen.max());
  // Content smaller than the view counts as view-sized, spread around its pivot.
  for (int axis = 0; axis < 2; ++axis) {
    // A view 200 wide with content 120 wide and pivot 0.25 leaves an excess of 80: 20 goes below
    // the minimum and 60 above the maximum.
    float excess = b.view.size()[axis] - (max[axis] - min[axis]);
    if (excess > 0) {
      min[axis] -= excess * c->pivot()[axis];
      max[axis] += excess * (1 - c->pivot()[axis]);
    }
  }
  b.content = RectFromMinMax(min, max);
  return b;
}

Vec2 ScrollView::Offset(const Bounds& b, Vec2 delta) const {
  Vec2 offset{0, 0};
  bool axes[2] = {horizontal, vertical};
  for (int axis = 0; axis < 2; ++axis) {
    if (!axes[axis]) continue;
    float lo = b.content.min()[axis] + delta[axis], hi = b.content.max()[axis] + delta[axis];
    float toLo = b.view.min()[axis] - lo, toHi = b.view.max()[axis] - hi;
    // A negative value means a gap at the low edge, a positive one a gap at the high edge. For a
    // view of 0 to 200 and content of 0 to 500, a delta of 30 gives -30. The small tolerance keeps
    // rounding errors from counting as a gap.
    if (toLo < -0.001f) offset[axis] = toLo;
    else if (toHi > 0.001f) offset[axis] = toHi;
  }
  return offset;
}

Vec2 ScrollView::UnitsPerPixel() const {
  RectTransform* c = content.get();
  RectTransform* parent = c ? c->parentRect() : nullptr;
  // A parent drawn at scale 2 gives 0.5 units for each pixel of pointer travel.
  return parent ? Vec2(1, 1) / parent->placement().scale : Vec2(1, 1);
}

void ScrollView::SetContentPosition(Vec2 position) {
  RectTransform* c = content.get();
  if (!c) return;
  Vec2 now = c->anchoredPosition();
  if (!horizontal) position.x = now.x;
  if (!vertical) position.y = now.y;
  c->SetAnchoredPosition(position);
}

void ScrollView::OnDragBegin(PointerEvent& event) {
  if (!content || !isActiveAndEnabled()) return;
  dragging_ = true;
  velocity_ = {0, 0};
  // From where the press began, so the content stays under the finger past the drag threshold.
  pointerStart_ = event.pressPosition;
  contentStart_ = content->anchoredPosition();
  dragBegan.Raise(event);
}

void ScrollView::OnDragMove(PointerEvent& event) {
  if (!dragging_ || !content) return;
  // Worked out from the start of the drag rather than from the last move, so the rubber band's
  // shortening does not add up over events.
  Vec2 position = contentStart_ + (event.position - pointerStart_) * UnitsPerPixel();
  Bounds b = Measure();
  // Measure sees the content where it is now, so only the step from there to the wanted position
  // is passed on.
  Vec2 offset = Offset(b, position - content->anchoredPosition());
  position += offset;
  if (elastic) {
    for (int axis = 0; axis < 2; ++axis) {
      // The position is back at the edge by now; subtracting lets it out again by the damped
      // amount.
      if (offset[axis] != 0) position[axis] -= RubberBand(offset[axis], b.view.size()[axis]);
    }
  }
  SetContentPosition(position);
  dragMoved.Raise(event);
}

void ScrollView::OnDragEnd(PointerEvent& event) {
  if (!dragging_) return;
  dragging_ = false;
  dragEnded.Raise(event);
}

void ScrollView::LateUpdate() {
  RectTransform* c = content.get();
  if (!c) return;
  float dt = float(engine().time().unscaledDeltaTime);
  // The speed sample below divides by dt.
  if (dt <= 0) return;
  Vec2 position = c->anchoredPosition();
  Bounds b = Measure();
  Vec2 offset = Offset(b, {0, 0});
  if (!dragging_ && (offset != Vec2(0, 0) || velocity_ != Vec2(0, 0))) {
    for (int axis = 0; axis < 2; ++axis) {
      if (elastic && offset[axis] != 0) {
        float speed = velocity_[axis];
        position[axis] = SmoothDamp(position[axis], position[axis] + offset[axis], speed, elasticity, dt);
        velocity_[axis] = std::fabs(speed) < kMinSpeed ? 0 : speed;
      } else if (inertia) {
        // The rate is a share per second, so the slowdown does not depend on the frame rate: at
        // 0.135, a speed of 1000 is 135 after one second.
        velocity_[axis] *= std::pow(decelerationRate, dt);
        if (std::fabs(velocity_[axis]) < kMinSpeed) velocity_[axis] = 0;
        position[axis] += velocity_[axis] * dt;
      } else {
        velocity_[axis] = 0;
      }
    }
    // Checked after the move, so a fast coast ends at the edge instead of beyond it.
    if (!elastic) position += Offset(b, position - c->anchoredPosition());
    SetContentPosition(position);
  }
  if (dragging_ && inertia) {
    Vec2 now = c->anchoredPosition();
    // Blends towards the newest speed, by 0.2 at a dt of 0.02 and fully from 0.1 up, so one uneven
    // frame does not decide the speed of the release.
    velocity_ = glm::mix(velocity_, (now - previousPosition_) / dt, std::min(1.f, dt * 10));
  }
  previousPosition_ = c->anchoredPosition();
}

Vec2 ScrollView::normalizedPosition() const {
  Bounds b = Measure();
  Vec2 out{0, 0};
  for (int axis = 0; axis < 2; ++axis) {
    float range = b.content.size()[axis] - b.view.size()[axis];
    // Content no larger than the view has no range and reads as 0.
    out[axis] = range <= 0 ? 0 : (b.view.min()[axis] - b.content.min()[axis]) / range;
  }
  return out;
}

void ScrollView::SetNormalizedPosition(Vec2 target) {
  RectTransform* c = content.get();
  if (!c) return;
  Bounds b = Measure();
  Vec2 position = c->anchoredPosition();
  for (int axis = 0; axis < 2; ++axis) {
    float range = b.content.size()[axis] - b.view.size()[axis];
    if (range <= 0) continue;
    // With a range of 300, going from 0.2 to 0.5 moves the content by -90.
    float now = (b.view.min()[axis] - b.content.min()[axis]) / range;
    // Content moves opposite to the scroll position; its parent's units per view unit are taken as equal.
    position[axis] -= (math::Clamp01(target[axis]) - now) * range;
  }
  SetContentPosition(position);
  // Leftover speed would carry the content away from the position just set.
  velocity_ = {0, 0};
}

}  // namespace pv::canvas
