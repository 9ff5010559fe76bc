// The render system: the engine subsystem that owns the backend (GL or null), the screen size, the
// lighting environment and the global shader properties and keywords, and knows every active camera
// and mesh renderer. In the engine's Render phase it records every camera in ascending depth (the
// canvas adds its triangles after, at kCanvasRenderOrder) and ends the frame at kPresentRenderOrder:
// there it draws the frame only when it differs from the last one drawn (frame_record.h) or was
// marked dirty, so an unchanged screen costs no drawing and no present. When only the screen
// triangles changed (a UI animation over a still 3D view) or a few objects (a small animated one),
// the cameras draw into the backend's kept picture, only over the part where those objects were or
// are, and the kept picture is copied onto the screen.
// After the first frame is presented it has the backend build the lit program.
// It does not own the window: the window system installs it with a GL backend.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/event.h"
#include "platform/engine/handle.h"
#include "platform/render/environment.h"
#include "platform/render/frame_record.h"
#include "platform/render/property_set.h"
#include "platform/render/renderer.h"

namespace pv::render {

class Camera;
class MeshRenderer;

// What the last frame asked for, and whether it was drawn (the window presents only drawn frames).
struct RenderStats {
  int cameras = 0;
  int draws = 0;  // sub-meshes, summed over cameras
  int screenTriangles = 0;  // of the batches on the screen
  int screenBatches = 0;    // batches on the screen: one draw call each
  bool drawn = false;       // false: the frame looked like the last one drawn, and nothing was drawn
  bool sceneReused = false; // drawn over the kept picture of the last frame, only where it changed
  bool kept = false;        // drawn into the kept picture (Renderer::KeepViews), which the screen shows now
  // Of a frame drawn over the kept picture: the part of the screen that differs from the last
  // frame drawn (the rest of the screen is as it was). Nothing: any of it may.
  std::optional<PixelRect> changedArea;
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

  // Starts a frame and records every camera (the Render phase does this at kCamerasRenderOrder), but
  // one that a later camera paints over completely: the same target, a viewport that covers it,
  // cleared to a sky or a colour.
  void RenderCameras();
  // Adds screen triangles over the cameras' picture; for the canvas, during the Render phase.
  // Batches wholly off the screen or outside their clip are skipped. Throws std::out_of_range for a
  // batch that is not whole triangles within the vertices.
  void DrawScreen(std::span<const ScreenVertex> vertices, std::span<const ScreenBatch> batches);
  // Ends the frame (kPresentRenderOrder): draws what was recorded unless it matches the last frame
  // drawn and nothing marked the frame dirty.
  void EndFrame();
  // Draws and presents the coming frame even if it looks like the last one: input arrived, or the
  // window may have lost its picture. Pointer input marks it by itself.
  void MarkDirty() { dirty_ = true; }
  // The backend's context was lost and a new one is current (Renderer::ContextLost); the next frame
  // is drawn whole.
  void ContextLost();
  // A full-screen draw of `source` into `target` (nullptr: the screen) through the material, at once.
  // Render textures change outside the cameras here, so the next frame draws the cameras again.
  void Blit(const Texture& source, RenderTexture* target, const Material* material = nullptr);
  void ClearTexture(RenderTexture& target, const Color& color);
  const RenderStats& stats() const { return stats_; }

  // Registration, from the components' OnEnable and OnDisable.
  void Add(Camera& camera);
  void Remove(Camera& camera);
  void Add(MeshRenderer& renderer);
  void Remove(MeshRenderer& renderer);

 private:
  void RecordCamera(Camera& camera);
  // Draws the recorded frame; `changed`: the part of the picture that differs from the last frame
  // drawn (empty: none), nothing when all of it may.
  void Draw(std::optional<PixelRect> changed);
  // Draws every view, and the screen triangles over them, only within `area` when set (the kept
  // picture is around it).
  void DrawViews(const std::optional<PixelRect>& area);
  void SubmitScreen(const std::optional<PixelRect>& area);

  Engine& engine_;
  std::unique_ptr<Renderer> backend_;
  glm::ivec2 screenSize_;
  float pixelsPerPoint_;
  Environment environment_;
  PropertySet globals_;
  std::vector<Handle<Camera>> cameras_;
  std::vector<Handle<MeshRenderer>> renderers_;
  RenderStats stats_;
  FrameRecord frame_;      // being recorded
  FrameRecord lastDrawn_;  // the last frame drawn
  bool dirty_ = false;
  std::uint64_t globalsAfterTime_ = 0;  // the globals' revision once this frame's "_Time" was set
  bool sceneDirty_ = true;  // the cameras must be drawn whatever the record says (nothing drawn yet)
  bool sceneKept_ = false;  // the backend's kept picture holds lastDrawn_
  int keepFor_ = 0;         // frames drawn whole that still draw into the kept picture
  std::vector<ScreenBatch> visibleBatches_;
  std::vector<ScreenBatch> partBatches_;
  std::vector<int> hooks_;
};

}  // namespace pv::render
