// The renderer for headless runs and tests: draws nothing, keeps no GPU data, and remembers what it
// was asked to do in the current frame so that tests can check order and counts. The kept picture is
// only a flag.
#pragma once

#include <string>
#include <vector>

#include "platform/render/renderer.h"

namespace pv::render {

class NullRenderer : public Renderer {
 public:
  struct View {
    std::string label;
    PixelRect viewport;
    ClearMode clear;
    std::optional<PixelRect> area;
    int draws = 0;
  };
  struct Frame {
    std::vector<View> views;
    std::vector<std::string> materials;  // material names of the draws, in order
    int screenTriangles = 0;
    int screenBatches = 0;
    int blits = 0;
    bool keptViews = false;  // the views drew into the kept picture
    bool shownKept = false;  // the kept picture was copied onto the screen
  };

  void BeginFrame(glm::ivec2 screenSize) override;
  void BeginView(const ViewDesc& view) override;
  void Draw(const DrawCall& call) override;
  bool KeepViews() override { return frame_.keptViews = true; }
  bool ShowKept() override { return frame_.shownKept = true; }
  void DrawScreen(std::span<const ScreenVertex> vertices, std::span<const ScreenBatch> batches) override;
  void Blit(const Texture&, RenderTexture*, const Material*) override { ++frame_.blits; }
  void ClearTexture(RenderTexture&, const Color&) override {}
  void EndFrame() override {}
  std::optional<Image> ReadScreen() override { return std::nullopt; }

  // What the frame since the last BeginFrame asked for, and how many frames began.
  const Frame& frame() const { return frame_; }
  int framesBegun() const { return framesBegun_; }
  glm::ivec2 screenSize() const { return screenSize_; }

 private:
  Frame frame_;
  int framesBegun_ = 0;
  glm::ivec2 screenSize_{0, 0};
};

}  // namespace pv::render
