#include "platform/render/render_system.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <stdexcept>

#include "platform/engine/input.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/null_renderer.h"

namespace pv::render {

namespace {
// Queues above this are see-through: drawn back to front; the rest front to back.
constexpr int kLastOpaqueQueue = 2500;

// Dead handles are swept out along with the item, so the lists do not pile up entries of destroyed
// components.
template <typename T>
void Erase(std::vector<Handle<T>>& list, T& item) {
  std::erase_if(list, [&](const Handle<T>& h) { return !h || h.get() == &item; });
}
}  // namespace

RenderSystem& RenderSystem::Install(Engine& engine, std::unique_ptr<Renderer> backend, glm::ivec2 screenSize,
                                    float pixelsPerPoint) {
  if (engine.FindSubsystem<RenderSystem>()) {
    throw std::logic_error("RenderSystem::Install(): the engine has a render system already");
  }
  return engine.AddSubsystem(
      std::make_unique<RenderSystem>(engine, std::move(backend), screenSize, pixelsPerPoint));
}

// The first call without a render system installs the null one, after which Install throws; a real
// backend must therefore be installed before anything calls Get.
RenderSystem& RenderSystem::Get(Engine& engine) {
  if (auto* system = engine.FindSubsystem<RenderSystem>()) return *system;
  return Install(engine, std::make_unique<NullRenderer>());
}

RenderSystem::RenderSystem(Engine& engine, std::unique_ptr<Renderer> backend, glm::ivec2 screenSize,
                           float pixelsPerPoint)
    : engine_(engine), backend_(std::move(backend)), screenSize_(screenSize), pixelsPerPoint_(pixelsPerPoint) {
  // The backend keeps the addresses of these two members, so later changes to them reach it
  // without another call.
  backend_->UseGlobals(environment_, globals_);
  hooks_.push_back(engine_.AddHook(FramePhase::Render, [this] { RenderCameras(); }, kCamerasRenderOrder));
  hooks_.push_back(engine_.AddHook(FramePhase::Render, [this] { EndFrame(); }, kPresentRenderOrder));
}

RenderSystem::~RenderSystem() {
  // The hooks capture `this`, so they must not outlast the system.
  for (int id : hooks_) engine_.RemoveHook(id);
}

void RenderSystem::SetScreenSize(glm::ivec2 pixels, float pixelsPerPoint) {
  pixelsPerPoint_ = pixelsPerPoint;
  if (pixels == screenSize_) return;
  screenSize_ = pixels;
  sceneDirty_ = true;
  sceneKept_ = false;
  screenResized.Raise(pixels);
}

std::vector<Camera*> RenderSystem::cameras() const {
  std::vector<Camera*> list;
  for (const auto& h : cameras_) {
    if (Camera* c = h.get()) list.push_back(c);
  }
  // The stable sort keeps registration order among equal depths, so the camera enabled last is
  // drawn last.
  std::stable_sort(list.begin(), list.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  return list;
}

namespace {

// Whether `later` paints over all that `earlier` would draw: the same target, a viewport that covers
// it, cleared to a sky or a colour first.
bool PaintsOver(const Camera& later, const Camera& earlier) {
  if (later.targetTexture != earlier.targetTexture || later.clearMode == ClearMode::DepthOnly ||
      later.clearMode == ClearMode::Nothing) {
    return false;
  }
  Rect top = later.pixelRect(), below = earlier.pixelRect();
  // A viewport under one pixel is never drawn, so it cannot hide anything. Otherwise each edge
  // must reach at least as far: 540 by 960 at the origin covers 200 by 200 at (100, 100), but not
  // one that starts at x 400, which ends at 600.
  return top.width >= 1 && top.height >= 1 && top.x <= below.x && top.y <= below.y &&
         top.max().x >= below.max().x && top.max().y >= below.max().y;
}

}  // namespace

void RenderSystem::RenderCameras() {
  stats_ = {};
  // Game time for shaders that animate ("_Time", seconds; wraps at a day to keep float precision).
  // Setting it is no change of the globals: frames that draw with a shader reading it are drawn.
  if (globals_.revision() != globalsAfterTime_) sceneDirty_ = true;
  globals_.SetFloat("_Time", float(std::fmod(engine_.time().time, 86400.0)));
  globalsAfterTime_ = globals_.revision();
  frame_.Clear();
  frame_.SetScene(environment_, globals_);
  const Input& input = engine_.input();
  if (input.pointerDown() || input.pointerUp() || input.pointerDelta() != Vec2(0) || input.touchCount() > 0) {
    dirty_ = true;
  }
  std::vector<Camera*> list = cameras();
  for (size_t i = 0; i < list.size(); ++i) {
    bool hidden = std::any_of(list.begin() + std::ptrdiff_t(i) + 1, list.end(),
                              [&](const Camera* later) { return PaintsOver(*later, *list[i]); });
    if (!hidden) RecordCamera(*list[i]);
  }
}

void RenderSystem::RecordCamera(Camera& camera) {
  Rect r = camera.pixelRect();
  if (r.width < 1 || r.height < 1) return;
  ViewDesc view{.label = camera.sceneObject().name(),
                .target = camera.targetTexture.get(),
                .viewport = {int(r.x), int(r.y), int(r.width), int(r.height)},
                .clear = camera.clearMode,
                .clearColor = camera.backgroundColor,
                .skyTop = camera.skyTop,
                .skyBottom = camera.skyBottom,
                .view = camera.worldToCameraMatrix(),
                .projection = camera.projectionMatrix(),
                .cameraPosition = camera.transform().position(),
                .area = std::nullopt};
  frame_.AddView(view);
  ++stats_.cameras;

  struct Item {
    DrawCall call;
    int queue;
    float distance;
  };
  std::vector<Item> items;
  for (const auto& h : renderers_) {
    MeshRenderer* renderer = h.get();
    if (!renderer || !renderer->mesh()) continue;
    if ((camera.cullingMask & (1u << (renderer->sceneObject().layer() & 31))) == 0) continue;
    const Mat4& model = renderer->transform().localToWorldMatrix();
    float distance = glm::distance(Vec3(model[3]), view.cameraPosition);
    for (int s = 0; s < renderer->mesh()->subMeshCount(); ++s) {
      const Material* material = renderer->MaterialFor(s);
      if (!material || renderer->mesh()->triangles(s).empty()) continue;
      items.push_back({{renderer->mesh().get(), s, material, model}, material->renderQueue(), distance});
    }
  }
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    if (a.queue != b.queue) return a.queue < b.queue;
    return a.queue > kLastOpaqueQueue ? a.distance > b.distance : a.distance < b.distance;
  });
  for (const Item& item : items) frame_.AddDraw(item.call, item.queue <= kLastOpaqueQueue);
  stats_.draws += int(items.size());
}

void RenderSystem::DrawScreen(std::span<const ScreenVertex> vertices, std::span<const ScreenBatch> batches) {
  // Batches wholly off the screen or outside their clip are dropped here: a scrolled-away list costs
  // a few comparisons instead of draw calls.
  Rect screen{0, 0, float(screenSize_.x), float(screenSize_.y)};
  visibleBatches_.clear();
  for (const ScreenBatch& batch : batches) {
    if (batch.vertexCount % 3 != 0 || batch.firstVertex + batch.vertexCount > vertices.size()) {
      throw std::out_of_range("RenderSystem::DrawScreen(): a batch is not whole triangles within the vertices");
    }
    if (batch.vertexCount == 0) continue;
    Vec2 lo(vertices[batch.firstVertex].position), hi(lo);
    for (size_t i = batch.firstVertex; i < batch.firstVertex + batch.vertexCount; ++i) {
      lo = glm::min(lo, vertices[i].position);
      hi = glm::max(hi, vertices[i].position);
    }
    Rect area = batch.clip ? batch.clip->Intersect(screen) : screen;
    if (area.width <= 0 || area.height <= 0) continue;
    if (hi.x <= area.x || hi.y <= area.y || lo.x >= area.x + area.width || lo.y >= area.y + area.height) continue;
    visibleBatches_.push_back(batch);
    stats_.screenTriangles += int(batch.vertexCount / 3);
    ++stats_.screenBatches;
  }
  if (!visibleBatches_.empty()) frame_.AddScreen(vertices, visibleBatches_);
}

void RenderSystem::EndFrame() {
  stats_.drawn = dirty_ || sceneDirty_ || !frame_.SameScene(lastDrawn_) || !frame_.SameScreen(lastDrawn_);
  if (stats_.drawn) {
    Draw(sceneDirty_ ? std::nullopt : frame_.ChangedArea(lastDrawn_));
    std::swap(frame_, lastDrawn_);
  }
  dirty_ = sceneDirty_ = false;
  // A frame that drew nothing leaves the backend's copies of dead resources to the next one drawn.
  if (stats_.drawn) backend_->EndFrame();
}

void RenderSystem::Draw(std::optional<PixelRect> changed) {
  // Drawing into the kept picture costs a copy of it onto the screen in every frame, so it is done
  // only while frames keep coming that change a small part of the picture or none of it; those
  // draw the cameras and the screen triangles again only over that part.
  constexpr int kKeepFrames = 30;
  PixelRect screen{0, 0, screenSize_.x, screenSize_.y};
  bool inPart = frame_.DrawableInPart(screenSize_);
  if (changed) changed = changed->Intersect(screen);
  bool small = inPart && changed && std::int64_t(changed->width) * changed->height * 2 <=
                                        std::int64_t(screen.width) * screen.height;
  if (small) keepFor_ = kKeepFrames;
  backend_->BeginFrame(screenSize_);
  bool keep = inPart && keepFor_ > 0 && backend_->KeepViews();
  if (keep && small && sceneKept_) {
    stats_.sceneReused = true;
    // A frame marked dirty is shown whole: the window may have lost its picture.
    if (!dirty_) stats_.changedArea = changed;
    if (!changed->empty()) {
      DrawViews(*changed);
      SubmitScreen(*changed);
    }
  } else {
    DrawViews(std::nullopt);
    SubmitScreen(std::nullopt);
    if (keepFor_ > 0 && !small) --keepFor_;
  }
  sceneKept_ = stats_.kept = keep && backend_->ShowKept();
}

void RenderSystem::SubmitScreen(const std::optional<PixelRect>& area) {
  if (frame_.screenBatches().empty()) return;
  if (!area) {
    backend_->DrawScreen(frame_.screenVertices(), frame_.screenBatches());
    return;
  }
  // Each batch clipped to the part, in whole pixels as the backend's scissor takes its clip.
  partBatches_.clear();
  for (ScreenBatch batch : frame_.screenBatches()) {
    PixelRect clip = batch.clip ? ScissorOf(*batch.clip).Intersect(*area) : *area;
    if (clip.empty()) continue;
    batch.clip = Rect{float(clip.x), float(clip.y), float(clip.width), float(clip.height)};
    partBatches_.push_back(batch);
  }
  if (!partBatches_.empty()) backend_->DrawScreen(frame_.screenVertices(), partBatches_);
}

void RenderSystem::DrawViews(const std::optional<PixelRect>& area) {
  for (const FrameRecord::View& view : frame_.views()) {
    ViewDesc desc = view.desc;
    desc.label = view.label;
    desc.area = area;
    backend_->BeginView(desc);
    std::span<const DrawCall> draws = frame_.draws(view);
    for (std::size_t i = 0; i < draws.size(); ++i) {
      if (i == view.opaqueDraws) backend_->EndOpaque();
      backend_->Draw(draws[i]);
    }
    if (view.opaqueDraws == draws.size()) backend_->EndOpaque();
  }
}

void RenderSystem::ContextLost() {
  backend_->ContextLost();
  sceneDirty_ = true;
  sceneKept_ = false;
}

void RenderSystem::Blit(const Texture& source, RenderTexture* target, const Material* material) {
  backend_->Blit(source, target, material);
  sceneDirty_ = true;
}

void RenderSystem::ClearTexture(RenderTexture& target, const Color& color) {
  backend_->ClearTexture(target, color);
  sceneDirty_ = true;
}

void RenderSystem::Add(Camera& camera) {
  // Removing first prevents a double entry and moves a camera that is enabled again to the end,
  // the order that cameras() keeps for equal depths.
  Erase(cameras_, camera);
  cameras_.push_back(HandleOf(camera));
}

void RenderSystem::Remove(Camera& camera) { Erase(cameras_, camera); }

// Each renderer knows its slot, so that switching thousands of them (a batcher deactivating its
// sources) costs a constant time each instead of a search of the list.
void RenderSystem::Add(MeshRenderer& renderer) {
  int slot = renderer.renderSlot_;
  if (slot >= 0 && size_t(slot) < renderers_.size() && renderers_[size_t(slot)].get() == &renderer) return;
  renderer.renderSlot_ = int(renderers_.size());
  renderers_.push_back(HandleOf(renderer));
}

void RenderSystem::Remove(MeshRenderer& renderer) {
  int slot = std::exchange(renderer.renderSlot_, -1);
  if (slot < 0 || size_t(slot) >= renderers_.size() || renderers_[size_t(slot)].get() != &renderer) return;
  renderers_[size_t(slot)] = std::move(renderers_.back());
  renderers_.pop_back();
  if (size_t(slot) < renderers_.size()) {
    if (MeshRenderer* moved = renderers_[size_t(slot)].get()) moved->renderSlot_ = slot;
  }
}

}  // namespace pv::render
