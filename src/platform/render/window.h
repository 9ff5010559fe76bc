// The SDL window with its GL context (the platform's kind, gl_context.h): portrait by default (540 × 960 points), resizable,
// high-DPI aware (layout in points, drawing in drawable pixels), with a portrait orientation hint and
// vsync when the driver offers it. Opening it initialises SDL video; closing it shuts SDL down.
// Does not pump events (the window system does).
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "platform/engine/math.h"
#include "platform/render/gl_context.h"

struct SDL_Window;

namespace pv::render {

struct WindowDesc {
  std::string title = "Palvex";
  int width = 540;  // points
  int height = 960;
  bool vsync = true;
  // Present frames that changed in part by putting only that part on the window, where the platform
  // can (gl_context.h: FindPartPresent); off, every frame is presented by swapping.
  bool presentInPart = true;
};

class Window {
 public:
  // Opens the window and makes its context current on this thread. Returns nullptr and fills `error`
  // with one line when SDL, the window or the GL context cannot be had, and when there is no display
  // (SDL's offscreen driver counts only when SDL_VIDEODRIVER names it).
  static std::unique_ptr<Window> Open(const WindowDesc& desc, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  glm::ivec2 sizeInPoints() const;
  glm::ivec2 drawableSize() const;
  // Drawable pixels per point along x (1 on ordinary screens, 2 on high-density ones).
  float pixelsPerPoint() const;
  void Swap();
  // Whether PresentPart is there: the back buffer then keeps its picture from frame to frame, as
  // long as every frame drawn over it in part is presented with PresentPart.
  bool presentsInPart() const { return bool(presentPart_); }
  // Puts a rectangle of the back buffer (pixels, origin bottom-left) onto the window, no swap.
  void PresentPart(int x, int y, int width, int height) { presentPart_(x, y, width, height); }
  // Replaces a lost GL context with a new one and makes it current; false (and `error`) when no new
  // context can be had.
  bool RecreateContext(std::string& error);
  SDL_Window* sdl() const { return window_; }
  const GlContextKind& context() const { return kind_; }

 private:
  Window(SDL_Window* window, void* context, bool vsync, GlContextKind kind, PartPresent presentPart)
      : window_(window), context_(context), vsync_(vsync), kind_(kind), presentPart_(std::move(presentPart)) {}
  SDL_Window* window_;
  void* context_;
  bool vsync_;
  GlContextKind kind_;
  PartPresent presentPart_;  // bound to the window's drawable, so a new context keeps it
};

}  // namespace pv::render
