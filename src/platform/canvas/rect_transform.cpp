/*
 * Computes where a canvas element lies by climbing its parents and placing each rectangle inside
 * the one above. Resolve climbs to a root canvas, or to the bare screen when there is none, and
 * ResolveIn applies one element's anchors, pivot and scale on the way back down. Each read of a
 * size or screen rectangle repeats the climb.
 */
#include "platform/canvas/rect_transform.h"

#include "platform/canvas/canvas.h"
#include "platform/canvas/canvas_system.h"
#include "platform/engine/scene_object.h"

namespace pv::canvas {

void RectTransform::Stretch() {
  anchorMin_ = {0, 0};
  anchorMax_ = {1, 1};
  anchoredPosition_ = {0, 0};
  sizeDelta_ = {0, 0};
}

// An axis's size is the anchors' span plus sizeDelta_, so this solves for sizeDelta_: anchors 0 to
// 1 in a parent 400 wide and a wanted size of 300 give -100.
void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  RectTransform* p = parentRect();
  float parentSize = p ? p->size()[axis] : CanvasSystem::Of(engine()).screenSize()[axis];
  sizeDelta_[axis] = size - (anchorMax_[axis] - anchorMin_[axis]) * parentSize;
}

Rect RectTransform::screenRect() const {
  Resolved r = Resolve();
  return RectFromMinMax(r.placement.ToScreen(r.rect.min()), r.placement.ToScreen(r.rect.max()));
}

Vec2 RectTransform::localPosition() const {
  const RectTransform* p = parentRect();
  if (!p) return {0, 0};
  Resolved parent = p->Resolve();
  return parent.placement.ToLocal(ResolveIn(parent).placement.origin);
}

RectTransform* RectTransform::parentRect() const {
  SceneObject* p = sceneObject().parent();
  return p ? p->GetComponent<RectTransform>() : nullptr;
}

RectTransform::Resolved RectTransform::ResolveIn(const Resolved& parent) const {
  const Rect& pr = parent.rect;
  Vec2 anchorLo = pr.min() + anchorMin_ * pr.size();
  Vec2 anchorHi = pr.min() + anchorMax_ * pr.size();
  Vec2 size = anchorHi - anchorLo + sizeDelta_;
  Vec2 pivotInParent = anchorLo + (anchorHi - anchorLo) * pivot_ + anchoredPosition_;
  Vec3 scale = transform().localScale();
  Resolved out;
  // Local zero is the pivot: a width of 100 with pivot 0.25 runs from -25 to 75.
  out.rect = {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
  out.placement.origin = parent.placement.ToScreen(pivotInParent);
  out.placement.scale = parent.placement.scale * Vec2(scale.x, scale.y);
  return out;
}

RectTransform::Resolved RectTransform::Resolve() const {
  if (const Canvas* canvas = sceneObject().GetComponent<Canvas>(); canvas && canvas->isRoot()) return canvas->RootResolved();
  if (const RectTransform* p = parentRect()) return ResolveIn(p->Resolve());
  // No canvas above: placed in the screen itself.
  Vec2 screen = CanvasSystem::Of(engine()).screenSize();
  // The default placement has origin 0 and scale 1, so one unit is one pixel here.
  return ResolveIn({{0, 0, screen.x, screen.y}, {}});
}

RectTransform& RectOf(SceneObject& object) {
  if (auto* rect = object.GetComponent<RectTransform>()) return *rect;
  return object.AddComponent<RectTransform>();
}

}  // namespace pv::canvas
