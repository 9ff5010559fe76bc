// The palvex program: parses flags, builds the engine (headless or windowed), checks the content,
// boots the game and runs the loop.
#include <chrono>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/flags.h"
#include "app/startup_report.h"
#include "core/boot/game_boot.h"
#include "platform/assets/validator.h"
#include "platform/canvas/canvas_content.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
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
  config.headless = flags->headless || flags->validate;
  config.dataDirectory = flags->dataDirectory;
  pv::Engine engine(config);
  auto& content = engine.AddSubsystem(std::make_unique<pv::assets::Content>(engine, flags->assetsDirectory));
  // Modules that turn names in content into objects (sprites, fonts) install their resolvers here,
  // before the check below reads every field.
  pv::canvas::UseContent(engine, content);
  if (flags->validate) return pv::assets::RunValidator(content, std::cout, std::cerr);
  // The game does not start half-loaded: every content file is checked first (and stays cached);
  // the costly proofs are left to --validate.
  pv::assets::Problems problems = pv::assets::ValidateContent(content, pv::assets::CheckDepth::Quick);
  for (const pv::assets::Problem& problem : problems) pv::log::Error("palvex: " + problem.ToString());
  if (!problems.empty()) {
    pv::log::Error("palvex: not starting, the content under '" + content.root().string() + "' has problems");
    return 1;
  }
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
  if (flags->reportStartup) palvex::app::StartupReport::Install(engine, start);
  try {
    // The project scope now; the first scene (the build's, or --scene) opens at the end of the first frame.
    palvex::GameBoot::Start(engine, content, flags->scene);
  } catch (const std::exception& e) {
    pv::log::Error(std::string("palvex: the game cannot start: ") + e.what());
    return 1;
  }
  engine.Run(flags->frames);
  pv::log::Info("palvex: clean shutdown after " + std::to_string(engine.time().frameCount) + " frames");
  return 0;
}
