/*
 * Ties the canvases to the engine's frame through two hooks and a raycaster registration, taken in
 * the constructor and given back in the destructor. Refreshing, hit testing and drawing all go
 * through canvases(), which filters and sorts afresh on each call, so a changed sortOrder needs no
 * new registration. The renderer is looked up at each use, so it may appear later than this
 * subsystem.
 */
#include "platform/canvas/canvas_system.h"

#include <algorithm>

#include "platform/canvas/canvas.h"
#include "platform/engine/input.h"
#include "platform/render/render_system.h"

namespace pv::canvas {

namespace {
// Before Input routes the pointer (order 0), so presses see this frame's layout.
constexpr int kRefreshOrder = -100;
}  // namespace

CanvasSystem& CanvasSystem::Of(Engine& engine) {
  if (auto* system = engine.FindSubsystem<CanvasSystem>()) return *system;
  return engine.AddSubsystem(std::make_unique<CanvasSystem>(engine));
}

CanvasSystem::CanvasSystem(Engine& engine) : engine_(engine) {
  engine_.input().router().AddRaycaster(*this, kCanvasRaycastPriority);
  hooks_[0] = engine_.AddHook(FramePhase::PointerRouting, [this] { RefreshAll(); }, kRefreshOrder);
  hooks_[1] = engine_.AddHook(FramePhase::Render, [this] {
    if (render::RenderSystem* r = renderer()) BuildDrawList().Submit(*r);
  }, render::kCanvasRenderOrder);
}

CanvasSystem::~CanvasSystem() {
  // The hooks capture this, so they must not outlive it.
  for (int id : hooks_) engine_.RemoveHook(id);
  engine_.input().router().RemoveRaycaster(*this);
}

render::RenderSystem* CanvasSystem::renderer() const { return engine_.FindSubsystem<render::RenderSystem>(); }

Vec2 CanvasSystem::screenSize() const {
  render::RenderSystem* r = renderer();
  return Vec2(r ? r->screenSize() : render::RenderSystem::kHeadlessScreen);
}

float CanvasSystem::pixelsPerPoint() const {
  render::RenderSystem* r = renderer();
  return r ? r->pixelsPerPoint() : 1;
}

Rect CanvasSystem::safeArea() const { return DeviceSafeArea(screenSize()); }

void CanvasSystem::Register(Canvas& canvas) { canvases_.push_back(HandleOf(canvas)); }

void CanvasSystem::Unregister(Canvas& canvas) {
  // Handles whose canvas is already gone are dropped along the way.
  std::erase_if(canvases_, [&](const Handle<Canvas>& h) { return !h || h.get() == &canvas; });
}

std::vector<Canvas*> CanvasSystem::canvases() const {
  std::vector<Canvas*> out;
  for (auto& h : canvases_) {
    if (Canvas* c = h.get(); c && c->isRoot()) out.push_back(c);
  }
  // Stable, so equal orders keep their registration order: A, B, C with orders 5, 0, 5 draw as B,
  // A, C.
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
  return out;
}

void CanvasSystem::RefreshAll() {
  for (Canvas* c : canvases()) c->Refresh();
}

SceneObject* CanvasSystem::Raycast(Vec2 screenPoint) {
  auto list = canvases();
  // Backwards through the drawing order, so the canvas drawn last is asked first.
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    if (SceneObject* hit = (*it)->Raycast(screenPoint)) return hit;
  }
  return nullptr;
}

const DrawList& CanvasSystem::BuildDrawList() {
  // May drop every glyph page, so it comes before solid() and Populate take textures from them.
  glyphs_.BeginFrame();
  drawList_.Clear();
  drawList_.SetSolid(glyphs_.solid());
  for (Canvas* c : canvases()) {
    c->Refresh();
    c->Populate(drawList_);
  }
  return drawList_;
}

}  // namespace pv::canvas
