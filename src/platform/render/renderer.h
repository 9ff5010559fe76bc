// The rendering backend behind one interface: the GL renderer in a window, the null renderer
// headless and in every test. The render system drives it; game code never calls it directly.
// All calls are on the main thread. Backends keep GPU copies of meshes and textures keyed by their
// resource id and revision, and free the copies of dead resources at the end of each frame.
#pragma once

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
  bool operator==(const PixelRect&) const = default;
};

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
