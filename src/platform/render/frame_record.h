// What one frame asks the backend to draw, kept so that the next frame can be compared with it:
// the 3D views (cameras with their draws, the lighting and the global properties) and the screen
// triangles over them. Two records with the same scene part draw the same 3D picture; with the same
// screen part, the same triangles over it (the global properties are the render system's to watch). Resources are compared by identity and revision (a mesh,
// a texture or a property set changed in place has a new revision), never by their contents, and a
// record never reads a resource of an earlier frame, so what died since is no concern.
// Does not draw; the render system replays a record into the backend.
#pragma once

#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/render/environment.h"
#include "platform/render/renderer.h"

namespace pv::render {

class FrameRecord {
 public:
  struct View {
    ViewDesc desc;
    std::string label;  // desc.label points here
    std::size_t firstDraw = 0;
    std::size_t drawCount = 0;
    std::size_t opaqueDraws = 0;  // the first ones, before the see-through queues
  };

  void Clear();
  void SetScene(const Environment& environment, const PropertySet& globals);
  void AddView(const ViewDesc& desc);
  // A draw of the last view; `opaque` draws come before any see-through one.
  void AddDraw(const DrawCall& call, bool opaque);
  void AddScreen(std::span<const ScreenVertex> vertices, std::span<const ScreenBatch> batches);

  // Whether the cameras, their draws and what those read match the other record's.
  bool SameScene(const FrameRecord& other) const;
  // Whether the screen triangles, their batches and textures match the other record's.
  bool SameScreen(const FrameRecord& other) const;
  // Whether the frame's picture can be drawn again in part, over the last one: every view draws to
  // the screen, and the first clears all of it (so nothing in a part depends on what was there).
  bool DrawableInPart(glm::ivec2 screenSize) const;
  // The part of the screen that differs from the other record's picture: where draws and screen
  // triangles that differ lie in either record (empty when none differ). Nothing when more than
  // that differs (a camera, the lighting, the batches of the screen triangles).
  std::optional<PixelRect> ChangedArea(const FrameRecord& other) const;

  const std::vector<View>& views() const { return views_; }
  std::span<const DrawCall> draws(const View& view) const { return {draws_.data() + view.firstDraw, view.drawCount}; }
  const std::vector<ScreenVertex>& screenVertices() const { return screenVertices_; }
  const std::vector<ScreenBatch>& screenBatches() const { return screenBatches_; }

 private:
  struct Version {
    std::uint64_t id = 0;
    std::uint64_t revision = 0;
    bool operator==(const Version&) const = default;
  };
  // A draw as compared: what it draws, where, and every texture its material samples.
  struct DrawKey {
    Version mesh;
    int subMesh = 0;
    const void* material = nullptr;
    std::uint64_t materialRevision = 0;
    Mat4 model{1};
    std::size_t firstTexture = 0;
    std::size_t textureCount = 0;
    PixelRect area;  // of the screen it covers at most (its bounds, seen by the view's camera)
    // The model matrix by its bytes: a matrix of NaNs is the same as itself.
    bool operator==(const DrawKey& o) const {
      return mesh == o.mesh && subMesh == o.subMesh && material == o.material &&
             materialRevision == o.materialRevision && std::memcmp(&model, &o.model, sizeof(Mat4)) == 0 &&
             firstTexture == o.firstTexture && textureCount == o.textureCount && area == o.area;
    }
  };
  void AddTextures(const PropertySet& properties);
  // Whether the draw of this record looks like the other record's draw, wherever each is in order.
  bool SameDraw(const DrawKey& a, const FrameRecord& other, const DrawKey& b) const;
  std::optional<PixelRect> ChangedSceneArea(const FrameRecord& other) const;
  std::optional<PixelRect> ChangedScreenArea(const FrameRecord& other) const;

  Environment environment_;
  std::uint64_t skyboxRevision_ = 0;
  bool animated_ = false;  // a shader reads the time: the picture changes every frame
  std::vector<View> views_;
  std::vector<DrawCall> draws_;
  std::vector<DrawKey> drawKeys_;
  std::vector<Version> sceneTextures_;  // of the globals, then of each draw's material
  std::vector<ScreenVertex> screenVertices_;
  std::vector<ScreenBatch> screenBatches_;
  std::vector<Version> screenTextures_;  // one a batch (none: zero)
};

}  // namespace pv::render
