// The windowed runtime: opens the window, installs the render system with the GL backend, and
// plugs into the frame. In PumpEvents it drains SDL's queue: application events (app_events.h),
// resize, a reset render device (a lost GL context: a new context, and the renderer builds its GPU
// state again), and mouse and touch into the engine's input model. The mobile lifecycle events are
// handled in SDL's event filter, while the OS still gives the app time. Every event marks the frame
// dirty. After the canvas has drawn it presents the frame if the render system drew it (an
// unchanged frame is not presented; one drawn into the kept picture where the window presents in
// part, only where it changed), writing a screenshot first when one was asked for. It also hands URLs to
// the system through SDL.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/render/app_events.h"
#include "platform/render/window.h"

union SDL_Event;

namespace pv::render {

class WindowSystem : public Subsystem {
 public:
  // Opens the window and installs the GL render system. Returns nullptr and fills `error` with one
  // line when the window or its context cannot be had. Throws std::logic_error when the engine is
  // headless or has a render system already.
  static WindowSystem* Install(Engine& engine, const WindowDesc& desc, std::string& error);

  WindowSystem(Engine& engine, std::unique_ptr<Window> window);
  ~WindowSystem() override;

  Window& window() { return *window_; }

  // Writes a PNG of frame `frame` (counted from 1) just before it is presented.
  void CaptureFrame(std::int64_t frame, std::filesystem::path file);
  // True once the asked-for screenshot was written.
  bool captured() const { return captured_; }
  // Logs the time from `start` to the first presented frame that shows something (a camera's view
  // or canvas triangles; frames before the first scene opens are empty).
  void ReportFirstFrame(std::chrono::steady_clock::time_point start) { reportFrom_ = start; }

 private:
  static int EventFilter(void* self, SDL_Event* event);
  void Pump();
  void Present();
  void Handle(const SDL_Event& event);
  void SyncScreenSize();
  // After SDL reports the render device reset: a new context, and the renderer rebuilds in it.
  void RebuildContext();

  Engine& engine_;
  std::unique_ptr<Window> window_;
  AppEvents appEvents_;
  std::thread::id mainThread_;
  std::vector<int> hooks_;
  std::optional<std::int64_t> captureFrame_;
  std::filesystem::path captureFile_;
  bool captured_ = false;
  std::optional<std::chrono::steady_clock::time_point> reportFrom_;
};

}  // namespace pv::render
