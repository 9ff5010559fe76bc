// The palvex program: parses flags, builds the engine (headless or windowed) and runs the loop.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "app/flags.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/render/demo_scene.h"
#include "platform/render/window_system.h"

int main(int argc, char** argv) {
  auto start = std::chrono::steady_clock::now();
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  std::optional<palvex::app::Flags> flags = palvex::app::ParseFlags(args, error);
  if (!flags) {
    std::fprintf(stderr, "palvex: %s\n%s", error.c_str(), palvex::app::Usage().c_str());
    return 2;
  }
  pv::EngineConfig config;
  config.headless = flags->headless;
  config.dataDirectory = flags->dataDirectory;
  pv::Engine engine(config);
  if (!flags->headless) {
    std::string windowError;
    pv::render::WindowDesc window{.width = flags->windowWidth, .height = flags->windowHeight};
    pv::render::WindowSystem* windowed = pv::render::WindowSystem::Install(engine, window, windowError);
    if (!windowed) {
      std::fprintf(stderr, "palvex: %s (run with --headless to play without a window)\n", windowError.c_str());
      return 1;
    }
    if (!flags->screenshotFile.empty()) windowed->CaptureFrame(flags->frames, flags->screenshotFile);
    if (flags->reportStartup) windowed->ReportFirstFrame(start);
  }
  pv::render::BuildDemoScene(engine.scenes().activeScene());
  engine.Run(flags->frames);
  pv::log::Info("palvex: clean shutdown after " + std::to_string(engine.time().frameCount) + " frames");
  return 0;
}
