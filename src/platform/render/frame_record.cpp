/*
 * Records what a frame draws and compares it with another frame's record, to tell whether the
 * picture changed and in which pixels. A record is filled in order: Clear, SetScene, then each
 * AddView followed by its own AddDraw calls; AddScreen adds the screen triangles to lists of their
 * own. Meshes, materials and textures are compared by identity and revision, not by content.
 * SameScene and SameScreen give a yes or no, while ChangedArea gives a rectangle, or nullopt when
 * the change can't be confined to one.
 */
#include "platform/render/frame_record.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace pv::render {

namespace {

bool SameView(const ViewDesc& a, const ViewDesc& b) {
  // A render texture made where a dead one was is another target: compared by its id too.
  auto target = [](const ViewDesc& v) { return v.target ? v.target->id() : 0; };
  // Colours count only under the clear mode that uses them: a new skyTop is no change to a view
  // that clears to a plain colour.
  bool sameClear = a.clear == b.clear && (a.clear != ClearMode::Color || a.clearColor == b.clearColor) &&
                   (a.clear != ClearMode::Sky || (a.skyTop == b.skyTop && a.skyBottom == b.skyBottom));
  return a.target == b.target && target(a) == target(b) && a.viewport == b.viewport && sameClear &&
         a.view == b.view && a.projection == b.projection && a.cameraPosition == b.cameraPosition;
}

// The pixels of the viewport that the box can cover as the view sees it (the whole viewport when a
// corner is behind the camera), a pixel wider on each side for rounding.
PixelRect ScreenArea(const Bounds& bounds, const Mat4& model, const ViewDesc& view) {
  const PixelRect& port = view.viewport;
  Mat4 toClip = view.projection * view.view * model;
  // Starts inside out, so the first corner sets both ends.
  Vec2 lo(1e30f), hi(-1e30f);
  // The three bits of the number pick max or min per axis: corner 5 (binary 101) is max x, min y,
  // max z.
  for (int corner = 0; corner < 8; ++corner) {
    Vec3 p((corner & 1) ? bounds.max.x : bounds.min.x, (corner & 2) ? bounds.max.y : bounds.min.y,
           (corner & 4) ? bounds.max.z : bounds.min.z);
    Vec4 clip = toClip * Vec4(p, 1);
    if (!(clip.w > 1e-4f)) return port;  // also NaN
    Vec2 ndc = Vec2(clip) / clip.w;
    if (!std::isfinite(ndc.x) || !std::isfinite(ndc.y)) return port;
    lo = glm::min(lo, ndc);
    hi = glm::max(hi, ndc);
  }
  // Maps -1..1 to the viewport: with x 100 and width 200, an NDC x of 0 lands on pixel 200.
  auto pixel = [&](Vec2 ndc) {
    return Vec2(port.x, port.y) + (ndc * 0.5f + 0.5f) * Vec2(port.width, port.height);
  };
  // Pixels 10.4 to 20.2 become 9 to 22.
  Vec2 a = glm::floor(pixel(lo)) - 1.f, b = glm::ceil(pixel(hi)) + 1.f;
  // Far off the screen (or not finite): clamp before turning into ints.
  a = glm::clamp(a, Vec2(-1), Vec2(port.x + port.width + 1, port.y + port.height + 1));
  b = glm::clamp(b, Vec2(-1), Vec2(port.x + port.width + 1, port.y + port.height + 1));
  return PixelRect{int(a.x), int(a.y), int(b.x - a.x), int(b.y - a.y)}.Intersect(port);
}

}  // namespace

// Empties the lists only; the environment, the skybox revision and animated_ keep their values
// until SetScene.
void FrameRecord::Clear() {
  views_.clear();
  draws_.clear();
  drawKeys_.clear();
  sceneTextures_.clear();
  screenVertices_.clear();
  screenBatches_.clear();
  screenTextures_.clear();
}

// Must run before any AddDraw: the textures of the globals and the skybox have to lead
// sceneTextures_, since ChangedSceneArea takes all those before the first draw's as shared by the
// whole scene.
void FrameRecord::SetScene(const Environment& environment, const PropertySet& globals) {
  skyboxRevision_ = 0;
  environment_ = environment;
  // From here a skybox or draw whose shader reads the time can only turn this on, and the record
  // then never passes as unchanged.
  animated_ = false;
  AddTextures(globals);
  if (const Material* skybox = environment.skybox.get()) {
    // The environment compares the skybox by pointer; the revision catches an edit to that same
    // material.
    skyboxRevision_ = skybox->revision();
    animated_ = skybox->shader()->readsTime();
    AddTextures(*skybox);
  }
}

void FrameRecord::AddView(const ViewDesc& desc) {
  // firstDraw marks where the view's draws begin; they stay in one run because AddDraw adds only
  // to the last view. The label is copied into the view's own string and dropped from the kept
  // desc.
  View& view = views_.emplace_back(View{.desc = desc, .label = std::string(desc.label), .firstDraw = draws_.size()});
  view.desc.label = {};
}

// Needs a view added before it. draws_ and drawKeys_ grow together, so one index serves both.
void FrameRecord::AddDraw(const DrawCall& call, bool opaque) {
  View& view = views_.back();
  if (opaque) ++view.opaqueDraws;
  if (call.material->shader()->readsTime()) animated_ = true;
  ++view.drawCount;
  draws_.push_back(call);
  drawKeys_.push_back({.mesh = {call.mesh->id(), call.mesh->revision()},
                       .subMesh = call.subMesh,
                       .material = call.material,
                       .materialRevision = call.material->revision(),
                       .model = call.model,
                       .firstTexture = sceneTextures_.size(),
                       .area = ScreenArea(call.mesh->bounds(), call.model, view.desc)});
  AddTextures(*call.material);
  // The count is known only once the material's textures are in: with 3 stored before and 2 added,
  // firstTexture is 3 and textureCount 2.
  drawKeys_.back().textureCount = sceneTextures_.size() - drawKeys_.back().firstTexture;
}

void FrameRecord::AddTextures(const PropertySet& properties) {
  for (const auto& [name, value] : properties.values()) {
    // Empty texture slots leave no entry.
    if (const auto* texture = std::get_if<std::shared_ptr<Texture>>(&value); texture && *texture) {
      sceneTextures_.push_back({(*texture)->id(), (*texture)->revision()});
    }
  }
}

void FrameRecord::AddScreen(std::span<const ScreenVertex> vertices, std::span<const ScreenBatch> batches) {
  std::size_t offset = screenVertices_.size();
  screenVertices_.insert(screenVertices_.end(), vertices.begin(), vertices.end());
  for (ScreenBatch batch : batches) {
    // Batches arrive counting from their own vertices: with 6 already stored, one that starts at 0
    // now starts at 6.
    batch.firstVertex += offset;
    screenBatches_.push_back(batch);
    // A batch without a texture still adds an entry, which keeps this list in step with
    // screenBatches_.
    screenTextures_.push_back(batch.texture ? Version{batch.texture->id(), batch.texture->revision()} : Version{});
  }
}

// Draws must match in order here, whereas ChangedSceneArea accepts them reordered within a view.
bool FrameRecord::SameScene(const FrameRecord& other) const {
  if (animated_ || !(environment_ == other.environment_) || skyboxRevision_ != other.skyboxRevision_ ||
      views_.size() != other.views_.size() || drawKeys_ != other.drawKeys_ || sceneTextures_ != other.sceneTextures_) {
    return false;
  }
  for (std::size_t i = 0; i < views_.size(); ++i) {
    const View &a = views_[i], &b = other.views_[i];
    if (a.drawCount != b.drawCount || a.opaqueDraws != b.opaqueDraws || !SameView(a.desc, b.desc)) return false;
  }
  return true;
}

// Leaves firstTexture out of the comparison, as it shifts when earlier draws come or go; the
// textures it leads to are compared instead. The counts are tested first so that both ranges have
// the same length. Matrices compare by bytes, so -0 against 0 is a change.
bool FrameRecord::SameDraw(const DrawKey& a, const FrameRecord& other, const DrawKey& b) const {
  return a.mesh == b.mesh && a.subMesh == b.subMesh && a.material == b.material &&
         a.materialRevision == b.materialRevision && std::memcmp(&a.model, &b.model, sizeof(Mat4)) == 0 &&
         a.textureCount == b.textureCount &&
         std::equal(sceneTextures_.begin() + std::ptrdiff_t(a.firstTexture),
                    sceneTextures_.begin() + std::ptrdiff_t(a.firstTexture + a.textureCount),
                    other.sceneTextures_.begin() + std::ptrdiff_t(b.firstTexture));
}

// True when the first view repaints the colour of the whole screen and no view draws into a
// texture, so any part of the screen can be built up again from its clear.
bool FrameRecord::DrawableInPart(glm::ivec2 screenSize) const {
  if (views_.empty()) return false;
  const ViewDesc& first = views_[0].desc;
  bool clears = first.clear == ClearMode::Sky || first.clear == ClearMode::Color;
  bool covers = first.viewport.Intersect({0, 0, screenSize.x, screenSize.y}) == PixelRect{0, 0, screenSize.x, screenSize.y};
  return clears && covers &&
         std::none_of(views_.begin(), views_.end(), [](const View& view) { return view.desc.target != nullptr; });
}

// An empty rectangle means nothing changed; nullopt means the area is unknown, and one unknown
// half makes the whole unknown.
std::optional<PixelRect> FrameRecord::ChangedArea(const FrameRecord& other) const {
  std::optional<PixelRect> scene = ChangedSceneArea(other);
  std::optional<PixelRect> screen = scene ? ChangedScreenArea(other) : std::nullopt;
  if (!screen) return std::nullopt;
  return scene->Union(*screen);
}

std::optional<PixelRect> FrameRecord::ChangedSceneArea(const FrameRecord& other) const {
  if (animated_ || views_.size() != other.views_.size() || !(environment_ == other.environment_) ||
      skyboxRevision_ != other.skyboxRevision_) {
    return std::nullopt;
  }
  // The globals' textures come first, before any draw's.
  std::size_t globals = drawKeys_.empty() ? sceneTextures_.size() : drawKeys_[0].firstTexture;
  // Without draws, every texture recorded belongs to the globals or the skybox.
  std::size_t otherGlobals = other.drawKeys_.empty() ? other.sceneTextures_.size() : other.drawKeys_[0].firstTexture;
  if (globals != otherGlobals ||
      !std::equal(sceneTextures_.begin(), sceneTextures_.begin() + std::ptrdiff_t(globals), other.sceneTextures_.begin())) {
    return std::nullopt;
  }
  // In each view, a draw found in the other record's view pairs with one there; the rest changed,
  // where they were and where they are.
  PixelRect changed;
  std::vector<bool> paired;
  for (std::size_t v = 0; v < views_.size(); ++v) {
    const View &view = views_[v], &otherView = other.views_[v];
    if (!SameView(view.desc, otherView.desc)) return std::nullopt;
    // Each of the other view's draws can be paired once, so three identical draws against two
    // leave one changed.
    paired.assign(otherView.drawCount, false);
    for (std::size_t d = view.firstDraw; d < view.firstDraw + view.drawCount; ++d) {
      bool found = false;
      // Searches the whole view for each draw, so the cost can grow with the product of the two
      // draw counts.
      for (std::size_t i = 0; i < otherView.drawCount && !found; ++i) {
        if (!paired[i] && SameDraw(drawKeys_[d], other, other.drawKeys_[otherView.firstDraw + i])) {
          paired[i] = found = true;
        }
      }
      if (!found) changed = changed.Union(drawKeys_[d].area);
    }
    for (std::size_t i = 0; i < otherView.drawCount; ++i) {
      // A moved draw pairs on neither side: its new area was added above, and its old one is added
      // here so that the place it left counts too.
      if (!paired[i]) changed = changed.Union(other.drawKeys_[otherView.firstDraw + i].area);
    }
  }
  return changed;
}

std::optional<PixelRect> FrameRecord::ChangedScreenArea(const FrameRecord& other) const {
  // Batches must be the same but for their vertices; then each triangle that differs counts where
  // it was and where it is.
  if (screenVertices_.size() != other.screenVertices_.size() || screenTextures_ != other.screenTextures_ ||
      !std::equal(screenBatches_.begin(), screenBatches_.end(), other.screenBatches_.begin(), other.screenBatches_.end(),
                  [](const ScreenBatch& x, const ScreenBatch& y) {
                    // Textures are not compared here because screenTextures_, compared above,
                    // holds their ids and revisions in batch order.
                    return x.firstVertex == y.firstVertex && x.vertexCount == y.vertexCount && x.clip == y.clip;
                  })) {
    return std::nullopt;
  }
  // A triangle's pixels, a pixel wider; nothing for one that is not finite.
  auto bounds = [](const ScreenVertex* t) -> std::optional<PixelRect> {
    Vec2 lo = glm::min(glm::min(t[0].position, t[1].position), t[2].position);
    Vec2 hi = glm::max(glm::max(t[0].position, t[1].position), t[2].position);
    if (!std::isfinite(lo.x) || !std::isfinite(lo.y) || !std::isfinite(hi.x) || !std::isfinite(hi.y)) {
      return std::nullopt;
    }
    // Limited before the conversion to int, which is undefined for values out of range. The result
    // isn't cut to the screen.
    lo = glm::clamp(glm::floor(lo) - 1.f, Vec2(-1e6f), Vec2(1e6f));
    hi = glm::clamp(glm::ceil(hi) + 1.f, Vec2(-1e6f), Vec2(1e6f));
    return PixelRect{int(lo.x), int(lo.y), int(hi.x - lo.x), int(hi.y - lo.y)};
  };
  PixelRect changed;
  for (std::size_t i = 0; i + 3 <= screenVertices_.size(); i += 3) {
    const ScreenVertex* a = &screenVertices_[i];
    const ScreenVertex* b = &other.screenVertices_[i];
    // Compares whole vertices, so a triangle that stays in place but differs in another field
    // counts as changed.
    if (std::memcmp(a, b, 3 * sizeof(ScreenVertex)) == 0) continue;
    std::optional<PixelRect> was = bounds(b), is = bounds(a);
    // A triangle that can't be bounded makes the whole area unknown.
    if (!was || !is) return std::nullopt;
    changed = changed.Union(*was).Union(*is);
  }
  return changed;
}

bool FrameRecord::SameScreen(const FrameRecord& other) const {
  const auto& a = screenVertices_;
  const auto& b = other.screenVertices_;
  // Vertices are plain floats without padding; bytes that differ are a change (also -0 against 0).
  if (a.size() != b.size() || (!a.empty() && std::memcmp(a.data(), b.data(), a.size() * sizeof(ScreenVertex)) != 0)) {
    return false;
  }
  // The batch counts must agree before std::equal below, which reads as many of the other's
  // batches as there are here.
  if (screenTextures_ != other.screenTextures_ || screenBatches_.size() != other.screenBatches_.size()) return false;
  return std::equal(screenBatches_.begin(), screenBatches_.end(), other.screenBatches_.begin(),
                    [](const ScreenBatch& x, const ScreenBatch& y) {
                      return x.firstVertex == y.firstVertex && x.vertexCount == y.vertexCount && x.clip == y.clip;
                    });
}

}  // namespace pv::render
