// The canvases of the engine, as one subsystem: the screen they lay out in (the render system's,
// in pixels; the headless default until there is one), the device's safe area, hit testing for
// pointer routing (registered with Input above the world), and each frame's draw list, drawn over
// the cameras. Made on first use by CanvasSystem::Of(engine); it never makes a render system
// itself, so content checked before the window opens does not stand in the window's way.
// Each frame it refreshes every canvas before the pointer is routed, and again before drawing.
// Depends on the engine core, the renderer and the canvas.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/canvas/draw_list.h"
#include "platform/canvas/font.h"
#include "platform/canvas/glyph_atlas.h"
#include "platform/canvas/geometry.h"
#include "platform/canvas/sprite.h"
#include "platform/engine/engine.h"
#include "platform/engine/pointer_events.h"

namespace pv::render {
class RenderSystem;
}

namespace pv::canvas {

class Canvas;
class RectTransform;

class CanvasSystem : public Subsystem, public IPointerRaycaster {
 public:
  // The engine's canvas system, made and parked in the engine on first use.
  static CanvasSystem& Of(Engine& engine);
  explicit CanvasSystem(Engine& engine);
  ~CanvasSystem() override;

  // Screen size in pixels (the window's drawable size), and pixels per layout point.
  Vec2 screenSize() const;
  float pixelsPerPoint() const;
  // The part of the screen clear of notches and rounded corners, in pixels (the whole screen here).
  Rect safeArea() const;

  // The rect transform of an object whose rect transform has woken, found without a search.
  RectTransform* FindRect(const SceneObject& object) const;
  // Grows whenever a canvas part wakes or is destroyed: what was cached under an older number may
  // point at parts that are gone.
  std::uint64_t generation() const { return generation_; }

  FontLibrary& fonts() { return fonts_; }
  GlyphAtlas& glyphs() { return glyphs_; }
  SpriteLibrary& sprites() { return sprites_; }

  // Canvases enabled now, in drawing order (ascending sort order, then order of enabling).
  std::vector<Canvas*> canvases() const;
  // Lays out every canvas and takes its element list.
  void RefreshAll();
  // The topmost raycast target under the point over all canvases (as of the last refresh), or nullptr.
  SceneObject* Raycast(Vec2 screenPoint) override;
  // Refreshes and fills the draw list of every canvas, bottom canvas first.
  const DrawList& BuildDrawList();

 private:
  friend class Canvas;
  friend class RectTransform;
  friend class CanvasPart;
  void Register(Canvas& canvas);
  void Unregister(Canvas& canvas);

  render::RenderSystem* renderer() const;

  Engine& engine_;
  std::vector<Handle<Canvas>> canvases_;
  std::unordered_map<const SceneObject*, RectTransform*> rects_;
  std::uint64_t generation_ = 1;
  FontLibrary fonts_;
  GlyphAtlas glyphs_;
  SpriteLibrary sprites_;
  DrawList drawList_;
  int hooks_[2];
};

// The device's safe area for a screen of the given size, in pixels, one implementation per
// platform: desktop windows have no notch, the whole screen (safe_area_desktop.cpp); in the browser,
// the part of the canvas inside the page's safe-area insets (safe_area_web.cpp).
Rect DeviceSafeArea(Vec2 screenSize);

}  // namespace pv::canvas
