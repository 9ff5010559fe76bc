/*
 * Turns renderer calls into counts and names in frame_, which BeginFrame() resets and BeginView()
 * extends by the view that later draws count towards.
 */
#include "platform/render/null_renderer.h"

namespace pv::render {

void NullRenderer::BeginFrame(glm::ivec2 screenSize) {
  frame_ = {};
  ++framesBegun_;
  screenSize_ = screenSize;
}

void NullRenderer::BeginView(const ViewDesc& view) {
  frame_.views.push_back({std::string(view.label), view.viewport, view.clear, view.area});
}

void NullRenderer::Draw(const DrawCall& call) {
  // A draw before any view is still listed by material below.
  if (!frame_.views.empty()) ++frame_.views.back().draws;
  frame_.materials.push_back(call.material->name());
}

void NullRenderer::DrawScreen(std::span<const ScreenVertex> vertices, std::span<const ScreenBatch> batches) {
  frame_.screenTriangles += int(vertices.size() / 3);
  frame_.screenBatches += int(batches.size());
}

}  // namespace pv::render
