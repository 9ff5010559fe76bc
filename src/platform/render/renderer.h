// The rendering backend behind one interface: the GL renderer in a window, the null renderer
// headless and in every test. The render system drives it; game code never calls it directly.
// All calls are on the main thread. Backends keep GPU copies of meshes and textures keyed by their
// resource id and revision, and free the copies of dead resources at the end of each frame.
#pragma once

#include <algorithm>
#include <optional>
#include <span>
#include <string_view>

#include "platform/engine/math.h"
#include "platform/render/environment.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/property_set.h"
#include "platform/render/screen_draw.h"
#include "platform/render/texture.h"

namespace pv::render {

enum class ClearMode {
  Sky,        // a vertical gradient from skyBottom at the horizon to skyTop straight up, and depth
  Color,      // the clear colour, and depth
  DepthOnly,  // keeps what earlier cameras drew
  Nothing,
};

struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool empty() const { return width <= 0 || height <= 0; }
  // The smallest rectangle holding both (an empty one adds nothing).
  PixelRect Union(const PixelRect& o) const {
    if (empty()) return o;
    if (o.empty()) return *this;
    int x0 = std::min(x, o.x), y0 = std::min(y, o.y);
    return {x0, y0, std::max(x + width, o.x + o.width) - x0, std::max(y + height, o.y + o.height) - y0};
  }
  // The overlap (empty when there is none).
  PixelRect Intersect(const PixelRect& o) const {
    int x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    int x1 = std::min(x + width, o.x + o.width), y1 = std::min(y + height, o.y + o.height);
    return x1 > x0 && y1 > y0 ? PixelRect{x0, y0, x1 - x0, y1 - y0} : PixelRect{};
  }
  bool operator==(const PixelRect&) const = default;
};

// The pixels a clipping rectangle of screen triangles keeps (what the backend's scissor gets).
inline PixelRect ScissorOf(const Rect& clip) {
  return {int(clip.x), int(clip.y), int(clip.width + 0.5f), int(clip.height + 0.5f)};
}

struct ViewDesc {
  std::string_view label;          // the camera's object name, for debugging and tests
  RenderTexture* target = nullptr; // nullptr: the screen
  PixelRect viewport;
  ClearMode clear = ClearMode::Sky;
  Color clearColor;
  Color skyTop;
  Color skyBottom;
  Mat4 view{1};                    // world to GL eye space
  Mat4 projection{1};
  Vec3 cameraPosition{0, 0, 0};
  // Set: only this part of the viewport is cleared and drawn; the rest keeps what is there.
  std::optional<PixelRect> area;
};

struct DrawCall {
  const Mesh* mesh = nullptr;
  int subMesh = 0;
  const Material* material = nullptr;
  Mat4 model{1};
};

class Renderer {
 public:
  virtual ~Renderer() = default;

  // The lighting and global properties every draw reads; owned by the render system, which outlives
  // the backend's use of them.
  void UseGlobals(const Environment& environment, const PropertySet& globals) {
    environment_ = &environment;
    globals_ = &globals;
  }

  // Starts a frame on a screen of that many pixels.
  virtual void BeginFrame(glm::ivec2 screenSize) = 0;
  // Directs the following draws to a target and viewport with a camera's matrices, clearing first.
  virtual void BeginView(const ViewDesc& view) = 0;
  virtual void Draw(const DrawCall& call) = 0;
  // The view's opaque draws are done and its see-through ones follow: a view cleared to a sky gets
  // its sky here, behind what is drawn, so no pixel is shaded twice. Once a view.
  virtual void EndOpaque() {}
  // The kept picture: an offscreen picture of the screen's size that lasts from frame to frame, so
  // that a frame can draw only what changed in it. KeepViews sends this frame's drawing for the
  // screen (views and screen triangles) into it instead (made on first use; false when it cannot be
  // had); ShowKept copies it onto the screen, where the frame goes on (false when there is none of
  // this size). Where the window presents such frames in part and the screen's back buffer lasts
  // (GlRenderer's screenKeepsPicture), the screen is the kept picture and nothing is copied.
  virtual bool KeepViews() { return false; }
  virtual bool ShowKept() { return false; }
  // Screen-space triangles over everything drawn so far, on the screen.
  virtual void DrawScreen(std::span<const ScreenVertex> vertices, std::span<const ScreenBatch> batches) = 0;
  // Draws `source` over the whole target (nullptr: the screen) through the material, which reads it
  // as _MainTex (nullptr: a plain copy); the material's shader draws a full-screen triangle, as
  // Shader::Blit() does. Works inside and outside frames.
  virtual void Blit(const Texture& source, RenderTexture* target, const Material* material) = 0;
  // Clears a render texture's colour (not its depth).
  virtual void ClearTexture(RenderTexture& target, const Color& color) = 0;
  // Ends the frame and frees GPU copies of dead resources. Presenting is the window's job.
  virtual void EndFrame() = 0;
  // The screen's pixels as drawn so far this frame, top row first; nothing where there is no screen.
  virtual std::optional<Image> ReadScreen() = 0;
  // The context that held the GPU objects was lost and a new one is current: drops every GPU object
  // and builds each again at its next use, from the meshes, textures and shaders (render textures
  // come back cleared). Between frames only.
  virtual void ContextLost() {}

 protected:
  const Environment& environment() const { return *environment_; }
  const PropertySet& globals() const { return *globals_; }

 private:
  const Environment* environment_ = nullptr;
  const PropertySet* globals_ = nullptr;
};

}  // namespace pv::render
