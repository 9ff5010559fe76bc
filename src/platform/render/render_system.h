// The render system: the engine subsystem that owns the backend (GL or null), the screen size, the
// lighting environment and the global shader properties and keywords, and knows every active camera
// and mesh renderer. In the engine's Render phase it draws every camera in ascending depth (the
// canvas draws its triangles after, at kCanvasRenderOrder) and ends the frame at kPresentRenderOrder.
// It does not own the window: the window system installs it with a GL backend.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/event.h"
#include "platform/engine/handle.h"
#include "platform/render/environment.h"
#include "platform/render/property_set.h"
#include "platform/render/renderer.h"

namespace pv::render {

class Camera;
class MeshRenderer;

// What the last frame drew.
struct RenderStats {
  int cameras = 0;
  int draws = 0;  // sub-meshes drawn, summed over cameras
  int screenTriangles = 0;  // of the batches that reached the screen
  int screenBatches = 0;    // batches that reached the screen: one draw call each
};

class RenderSystem : public Subsystem {
 public:
  // The default screen of headless runs: the portrait window's size.
  static constexpr glm::ivec2 kHeadlessScreen{540, 960};

  // Parks a render system with this backend in the engine (throws if one is there already).
  static RenderSystem& Install(Engine& engine, std::unique_ptr<Renderer> backend,
                               glm::ivec2 screenSize = kHeadlessScreen, float pixelsPerPoint = 1);
  // The engine's render system; installs a headless one (null backend) when there is none, so that
  // cameras and renderers work in tests and headless runs without any setup.
  static RenderSystem& Get(Engine& engine);

  RenderSystem(Engine& engine, std::unique_ptr<Renderer> backend, glm::ivec2 screenSize, float pixelsPerPoint);
  ~RenderSystem() override;

  Renderer& renderer() { return *backend_; }

  // The screen in drawable pixels, and pixels per layout point (2 on a high-density screen).
  glm::ivec2 screenSize() const { return screenSize_; }
  float pixelsPerPoint() const { return pixelsPerPoint_; }
  // Called by the window when it changes size; raises screenResized when the pixel size changed.
  void SetScreenSize(glm::ivec2 pixels, float pixelsPerPoint);
  Event<glm::ivec2> screenResized;

  Environment& environment() { return environment_; }
  // Global shader properties and keywords, read by every material that does not set its own. The
  // render system keeps "_Time" there: the game time in seconds when the frame's drawing began.
  PropertySet& globals() { return globals_; }

  // Active and enabled cameras, in ascending depth (equal depths in order of enabling).
  std::vector<Camera*> cameras() const;

  // Starts a frame and draws every camera (the Render phase does this at kCamerasRenderOrder), but
  // one that a later camera paints over completely: the same target, a viewport that covers it,
  // cleared to a sky or a colour.
  void RenderCameras();
  // Draws screen triangles over the cameras' picture; for the canvas, during the Render phase.
  // Batches wholly off the screen or outside their clip are skipped. Throws std::out_of_range for a
  // batch that is not whole triangles within the vertices.
  void DrawScreen(std::span<const ScreenVertex> vertices, std::span<const ScreenBatch> batches);
  // Ends the frame (kPresentRenderOrder).
  void EndFrame();
  // A full-screen draw of `source` into `target` (nullptr: the screen) through the material.
  void Blit(const Texture& source, RenderTexture* target, const Material* material = nullptr);
  void ClearTexture(RenderTexture& target, const Color& color) { backend_->ClearTexture(target, color); }
  const RenderStats& stats() const { return stats_; }

  // Registration, from the components' OnEnable and OnDisable.
  void Add(Camera& camera);
  void Remove(Camera& camera);
  void Add(MeshRenderer& renderer);
  void Remove(MeshRenderer& renderer);

 private:
  void RenderCamera(Camera& camera);

  Engine& engine_;
  std::unique_ptr<Renderer> backend_;
  glm::ivec2 screenSize_;
  float pixelsPerPoint_;
  Environment environment_;
  PropertySet globals_;
  std::vector<Handle<Camera>> cameras_;
  std::vector<Handle<MeshRenderer>> renderers_;
  RenderStats stats_;
  std::vector<ScreenBatch> visibleBatches_;
  std::vector<int> hooks_;
};

}  // namespace pv::render
