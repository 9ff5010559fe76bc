#include "platform/canvas/canvas.h"

#include <cmath>

#include "platform/canvas/canvas_group.h"
#include "platform/canvas/canvas_system.h"
#include "platform/canvas/layout.h"
#include "platform/canvas/rect_clip.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"

namespace pv::canvas {

CanvasSystem& Canvas::system() const { return CanvasSystem::Of(engine()); }

float Canvas::scaleFactor() const {
  if (referenceSize.x <= 0 || referenceSize.y <= 0) return system().pixelsPerPoint();
  Vec2 screen = system().screenSize();
  float byWidth = std::log2(screen.x / referenceSize.x);
  float byHeight = std::log2(screen.y / referenceSize.y);
  return std::exp2(math::Lerp(byWidth, byHeight, math::Clamp01(matchHeight)));
}

bool Canvas::isRoot() const {
  SceneObject* parent = sceneObject().parent();
  return !parent || !parent->GetComponentInParent<Canvas>();
}

RectTransform::Resolved Canvas::RootResolved() const {
  Vec2 screen = system().screenSize();
  float s = scaleFactor();
  Vec2 size = screen / s;
  Vec2 pivot = rectTransform().pivot();
  return {{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y}, {pivot * screen, {s, s}}};
}

void Canvas::Awake() { RectOf(sceneObject()); }
void Canvas::OnEnable() { system().Register(*this); }
void Canvas::OnDisable() { system().Unregister(*this); }

void Canvas::Refresh() {
  RebuildLayoutImmediate(rectTransform());
  elements_.clear();
  Collect(sceneObject(), RootResolved(), {});
}

void Canvas::Collect(SceneObject& object, const RectTransform::Resolved& placed, Inherited in) {
  Rect screen = RectFromMinMax(placed.placement.ToScreen(placed.rect.min()), placed.placement.ToScreen(placed.rect.max()));
  bool clips = false;
  // Groups change what this object's graphics get; a clip only what its children get.
  for (auto& c : object.components()) {
    if (!c->isActiveAndEnabled()) continue;
    if (auto* group = dynamic_cast<CanvasGroup*>(c.get())) {
      in.alpha *= group->alpha;
      in.blocks = in.blocks && group->blocksRaycasts;
    }
    clips = clips || dynamic_cast<RectClip*>(c.get());
  }
  for (auto& c : object.components()) {
    auto* graphic = dynamic_cast<Graphic*>(c.get());
    if (graphic && graphic->isActiveAndEnabled()) {
      elements_.push_back({HandleOf(*graphic), screen, placed.placement.scale, in.alpha, in.blocks, in.clip});
    }
  }
  if (clips) in.clip = in.clip ? in.clip->Intersect(screen) : screen;
  for (Transform* child : object.transform().children()) {
    SceneObject& o = child->sceneObject();
    if (!o.activeInHierarchy()) continue;
    if (auto* rect = o.GetComponent<RectTransform>()) Collect(o, rect->ResolveIn(placed), in);
  }
}

SceneObject* Canvas::Raycast(Vec2 screenPoint) const {
  for (auto it = elements_.rbegin(); it != elements_.rend(); ++it) {
    Graphic* g = it->graphic.get();
    if (!g || !g->isActiveAndEnabled() || !g->raycastTarget || !it->blocksRaycasts) continue;
    if (it->screen.Contains(screenPoint) && (!it->clip || it->clip->Contains(screenPoint))) return &g->sceneObject();
  }
  return nullptr;
}

void Canvas::Populate(DrawList& list) const {
  for (const Element& e : elements_) {
    Graphic* g = e.graphic.get();
    if (!g) continue;
    Color c = g->color * g->tint;
    c.a *= e.alpha;
    if (c.a <= 0 || (e.clip && (e.clip->width <= 0 || e.clip->height <= 0))) continue;
    list.SetClip(e.clip);
    g->Populate(list, e.screen, e.scale, c);
  }
}

}  // namespace pv::canvas
