// The canvases of the engine, as one subsystem: the screen size they lay out in, the device's safe
// area, hit testing for pointer routing (registered with Input above the world), and each frame's
// draw list. Made on first use by CanvasSystem::Of(engine). Each frame it refreshes every canvas
// before the pointer is routed, and again before drawing.
// Depends on the engine core and the canvas.
#pragma once

#include <vector>

#include "platform/canvas/draw_list.h"
#include "platform/canvas/font.h"
#include "platform/canvas/geometry.h"
#include "platform/canvas/sprite.h"
#include "platform/engine/engine.h"
#include "platform/engine/pointer_events.h"

namespace pv::canvas {

class Canvas;

class CanvasSystem : public Subsystem, public IPointerRaycaster {
 public:
  static constexpr Vec2 kDefaultScreenSize{540, 960};

  // The engine's canvas system, made and parked in the engine on first use.
  static CanvasSystem& Of(Engine& engine);
  explicit CanvasSystem(Engine& engine);
  ~CanvasSystem() override;

  // Screen size in pixels; the window sets it when it opens and on every resize.
  Vec2 screenSize() const { return screenSize_; }
  void SetScreenSize(Vec2 size) { screenSize_ = size; }
  // The part of the screen clear of notches and rounded corners, in pixels (the whole screen here).
  Rect safeArea() const;

  FontLibrary& fonts() { return fonts_; }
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
  void Register(Canvas& canvas);
  void Unregister(Canvas& canvas);

  Engine& engine_;
  Vec2 screenSize_ = kDefaultScreenSize;
  std::vector<Handle<Canvas>> canvases_;
  FontLibrary fonts_;
  SpriteLibrary sprites_;
  DrawList drawList_;
  int refreshHook_;
};

// The device's safe area for a screen of the given size, in pixels. Desktop windows have no notch:
// the whole screen.
Rect DeviceSafeArea(Vec2 screenSize);

}  // namespace pv::canvas
