/*
 * Flattens a tree of canvas elements into one back-to-front list that serves both drawing and hit
 * testing. Refresh rebuilds the tree, its layout and the list, and notes the canvas system's
 * generation. Drawing and hit testing refresh first if that generation has changed, because the
 * list holds plain pointers to graphics.
 */
#include "platform/canvas/canvas.h"

#include <cmath>

#include "platform/canvas/canvas_group.h"
#include "platform/canvas/canvas_system.h"
#include "platform/canvas/layout.h"
#include "platform/canvas/mesh_modifier.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"

namespace pv::canvas {

CanvasSystem& Canvas::system() const { return CanvasSystem::Of(engine()); }

float Canvas::scaleFactor() const {
  if (referenceSize.x <= 0 || referenceSize.y <= 0) return system().pixelsPerPoint();
  Vec2 screen = system().screenSize();
  // Logarithms make doubling and halving cancel out: twice the reference width and half its
  // height, matched at 0.5, give 1 and -1, so a factor of 1, where averaging the ratios would give
  // 1.25.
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
  // The rectangle is measured from the pivot, in canvas units, while the placement puts that pivot
  // at its pixel on the screen.
  return {{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y}, {pivot * screen, {s, s}}};
}

void Canvas::Awake() { RectOf(sceneObject()); }
void Canvas::OnEnable() { system().Register(*this); }
void Canvas::OnDisable() { system().Unregister(*this); }

void Canvas::RefreshIfStale() {
  if (refreshedAt_ != system().generation()) Refresh();
}

void Canvas::Refresh() {
  refreshedAt_ = system().generation();
  tree_.Build(rectTransform(), system());
  RunLayout(tree_, RootResolved());
  elements_.clear();
  inherited_.resize(tree_.nodes.size());
  for (std::size_t i = 0; i < tree_.nodes.size(); ++i) {
    const ElementNode& node = tree_.nodes[i];
    // This relies on parents standing before their children in the node list, so that the parent's
    // entry is already filled in.
    Inherited in = i > 0 ? inherited_[node.parent] : Inherited{};
    if (node.group) {
      // Alpha multiplies down the tree, so a 0.5 group inside another 0.5 group gives 0.25;
      // blocking, once off, stays off for everything below.
      in.alpha *= node.group->alpha;
      in.blocks = in.blocks && node.group->blocksRaycasts;
    }
    const Placement& place = node.placed.placement;
    Rect screen = RectFromMinMax(place.ToScreen(node.placed.rect.min()), place.ToScreen(node.placed.rect.max()));
    for (std::size_t g = node.graphicsBegin; g < node.graphicsEnd; ++g) {
      std::span<MeshModifier* const> modifiers(tree_.modifiers.data() + node.modifiersBegin,
                                               node.modifiersEnd - node.modifiersBegin);
      elements_.push_back({tree_.graphics[g], screen, place.scale, in.alpha, in.blocks, in.clip, modifiers});
    }
    // A clip limits what is below the element, not the element itself.
    if (node.clips) in.clip = in.clip ? in.clip->Intersect(screen) : screen;
    inherited_[i] = in;
  }
}

SceneObject* Canvas::Raycast(Vec2 screenPoint) {
  RefreshIfStale();
  // Walking backwards meets the element drawn last first. Enabled state and raycastTarget are read
  // live, but blocking and clips date from the last refresh.
  for (auto it = elements_.rbegin(); it != elements_.rend(); ++it) {
    Graphic* g = it->graphic;
    if (!g || !g->isActiveAndEnabled() || !g->raycastTarget || !it->blocksRaycasts) continue;
    if (it->screen.Contains(screenPoint) && (!it->clip || it->clip->Contains(screenPoint))) return &g->sceneObject();
  }
  return nullptr;
}

void Canvas::Populate(DrawList& list) {
  RefreshIfStale();
  for (const Element& e : elements_) {
    Graphic* g = e.graphic;
    Color c = g->color * g->tint;
    c.a *= e.alpha;
    if (c.a <= 0 || (e.clip && (e.clip->width <= 0 || e.clip->height <= 0))) continue;
    list.SetClip(e.clip);
    // Remembering where this graphic's vertices begin keeps its modifiers off those of earlier
    // graphics. Modifiers run in order, each on what the previous one left.
    std::size_t first = list.vertices().size();
    g->Populate(list, e.screen, e.scale, c);
    for (const MeshModifier* modifier : e.modifiers) modifier->ModifyMesh(list.VerticesFrom(first), e.screen);
  }
}

}  // namespace pv::canvas
