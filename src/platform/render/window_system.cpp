#include "platform/render/window_system.h"

#include <SDL.h>

#include <stdexcept>

#include "platform/engine/input.h"
#include "platform/engine/log.h"
#include "platform/render/gl_api.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/png.h"
#include "platform/render/render_system.h"
#include "platform/render/sdl_input.h"

namespace pv::render {

WindowSystem* WindowSystem::Install(Engine& engine, const WindowDesc& desc, std::string& error) {
  if (engine.headless()) throw std::logic_error("WindowSystem::Install(): the engine is headless");
  if (engine.FindSubsystem<RenderSystem>()) {
    throw std::logic_error("WindowSystem::Install(): the engine has a render system already");
  }
  std::unique_ptr<Window> window = Window::Open(desc, error);
  if (!window) return nullptr;
  // Parked before the render system, so the GL backend is destroyed while the context still lives.
  auto& system = engine.AddSubsystem(std::make_unique<WindowSystem>(engine, std::move(window)));
  Window& opened = system.window();
  auto backend = std::make_unique<GlRenderer>(opened.context().gles, opened.presentsInPart());
  log::Info(std::string("render: ") + SDL_GetCurrentVideoDriver() + " video, " + backend->description() +
            (opened.presentsInPart() ? ", frames that change in part presented in part" : ""));
  RenderSystem::Install(engine, std::move(backend), opened.drawableSize(), opened.pixelsPerPoint());
  engine.device().SetUrlOpener([](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; });
  return &system;
}

WindowSystem::WindowSystem(Engine& engine, std::unique_ptr<Window> window)
    : engine_(engine), window_(std::move(window)), appEvents_(engine), mainThread_(std::this_thread::get_id()) {
  hooks_.push_back(engine_.AddHook(FramePhase::PumpEvents, [this] { Pump(); }));
  // One past kPresentRenderOrder, so the swap comes after render hooks placed at 1000 or lower.
  hooks_.push_back(engine_.AddHook(FramePhase::Render, [this] { Present(); }, kPresentRenderOrder + 1));
  // SDL keeps the raw pointer, so the filter is set once the members it reads exist, and the
  // destructor clears it before they go.
  SDL_SetEventFilter(&WindowSystem::EventFilter, this);
}

WindowSystem::~WindowSystem() {
  SDL_SetEventFilter(nullptr, nullptr);
  for (int id : hooks_) engine_.RemoveHook(id);
}

void WindowSystem::CaptureFrame(std::int64_t frame, std::filesystem::path file) {
  captureFrame_ = frame;
  captureFile_ = std::move(file);
}

int WindowSystem::EventFilter(void* self, SDL_Event* event) {
  auto* system = static_cast<WindowSystem*>(self);
  // The engine is single-threaded: where the OS sends these from another thread (Android's UI
  // thread) they stay in the queue and the pump handles them on the main thread instead.
  if (std::this_thread::get_id() != system->mainThread_) return 1;
  // Returning 0 drops the event from the queue, so one handled here does not reach Pump() a second
  // time.
  return system->appEvents_.HandleLifecycle(*event) ? 0 : 1;
}

void WindowSystem::Pump() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) Handle(event);
  // The asked-for screenshot reads what its frame draws, even if that frame changed nothing.
  if (captureFrame_ && engine_.time().frameCount + 1 == *captureFrame_) RenderSystem::Get(engine_).MarkDirty();
}

void WindowSystem::Handle(const SDL_Event& event) {
  // Input or a window change (shown, exposed, resized, focus): the next frame is presented.
  RenderSystem::Get(engine_).MarkDirty();
  if (appEvents_.Handle(event)) return;
  if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
    SyncScreenSize();
    return;
  }
  if (event.type == SDL_RENDER_DEVICE_RESET) {
    RebuildContext();
    return;
  }
  FeedPointerEvent(event, engine_.input(), window_->sizeInPoints(), window_->drawableSize());
}

void WindowSystem::RebuildContext() {
  log::Warning("render: the GL context was lost; building the GPU state again");
  std::string error;
  if (!window_->RecreateContext(error)) {
    // Nothing can be drawn any more; the game quits as it would when the window closes.
    log::Error("render: " + error);
    engine_.Quit();
    return;
  }
  RenderSystem::Get(engine_).ContextLost();
}

void WindowSystem::SyncScreenSize() {
  RenderSystem::Get(engine_).SetScreenSize(window_->drawableSize(), window_->pixelsPerPoint());
}

void WindowSystem::Present() {
  // A frame that looked like the last one drew nothing: the window keeps showing that one.
  if (!RenderSystem::Get(engine_).stats().drawn) return;
  if (captureFrame_ && engine_.time().frameCount == *captureFrame_) {
    std::optional<Image> image = RenderSystem::Get(engine_).renderer().ReadScreen();
    captured_ = image && WritePng(*image, captureFile_);
    if (captured_) log::Info("screenshot written to " + captureFile_.string());
  }
  RenderSystem& render = RenderSystem::Get(engine_);
  const RenderStats& drawn = render.stats();
  if (drawn.kept && window_->presentsInPart()) {
    // The back buffer is the kept picture: only what changed goes onto the window, and it stays.
    glm::ivec2 size = render.screenSize();
    PixelRect part = drawn.changedArea.value_or(PixelRect{0, 0, size.x, size.y});
    if (!part.empty()) window_->PresentPart(part.x, part.y, part.width, part.height);
  } else {
    window_->Swap();
  }
  if (reportFrom_ && (drawn.cameras > 0 || drawn.screenTriangles > 0)) {
    glFinish();
    auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - *reportFrom_).count();
    log::Info("startup: first frame drawn " + std::to_string(ms) + " ms after start");
    reportFrom_.reset();
  }
}

}  // namespace pv::render
