/*
 * Keeps the links between canvas parts, their object's rect transform and the canvas system's
 * object-to-rect map, raising the generation on each wake and destroy so that cached child rects
 * are looked up again.
 */
#include "platform/canvas/canvas_part.h"

#include <algorithm>

#include "platform/canvas/canvas_system.h"
#include "platform/canvas/rect_transform.h"
#include "platform/engine/scene_object.h"

namespace pv::canvas {

void CanvasPart::Awake() {
  RectTransform& rect = RectOf(sceneObject());
  rect.parts_.push_back(this);
  rect_ = HandleOf(rect);
  ++CanvasSystem::Of(engine()).generation_;
}

void CanvasPart::OnDestroy() {
  // The handle gives null if the rect transform went first, and then there is no list to leave.
  if (RectTransform* rect = rect_.get()) std::erase(rect->parts_, this);
  ++CanvasSystem::Of(engine()).generation_;
}

void RectTransform::Awake() {
  CanvasSystem& system = CanvasSystem::Of(engine());
  system.rects_[&sceneObject()] = this;
  ++system.generation_;
}

void RectTransform::OnDestroy() {
  CanvasSystem& system = CanvasSystem::Of(engine());
  if (auto it = system.rects_.find(&sceneObject()); it != system.rects_.end() && it->second == this) system.rects_.erase(it);
  ++system.generation_;
}

RectTransform* CanvasSystem::FindRect(const SceneObject& object) const {
  auto it = rects_.find(&object);
  return it == rects_.end() ? nullptr : it->second;
}

}  // namespace pv::canvas
