// The palvex program: parses flags, builds the engine (headless or windowed), boots the game and
// runs the loop, checking the content once the first frame is up.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/content_folder.h"
#include "app/content_stamp.h"
#include "app/flags.h"
#include "app/startup_content_check.h"
#include "app/startup_report.h"
#include "core/boot/game_boot.h"
#include "platform/assets/project.h"
#include "platform/assets/validator.h"
#include "platform/canvas/canvas_content.h"
#include "platform/engine/device.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/termination_signals.h"
#include "platform/render/window_system.h"
#include "platform/sdk/remote_config/remote_config_settings.h"
#include "services/remote_config/remote_config_installer.h"

int main(int argc, char** argv) {
  auto start = std::chrono::steady_clock::now();
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  std::optional<palvex::app::Flags> flags = palvex::app::ParseFlags(args, error);
  if (!flags) {
    std::fprintf(stderr, "palvex: %s\n%s", error.c_str(), palvex::app::Usage().c_str());
    return 2;
  }
  if (flags->assetsDirectory.empty()) {
    std::error_code cwdError;  // no working directory: only the program's folders are tried
    palvex::app::ContentSearch search =
        palvex::app::FindContentFolder(std::filesystem::current_path(cwdError), pv::Device::ApplicationDirectory());
    if (search.found.empty()) {
      std::string looked;
      for (const auto& folder : search.looked) looked += "\n  " + folder.string();
      std::fprintf(stderr, "palvex: no content folder (one holding %s) in any of:%s\ngive one with --assets DIR\n",
                   pv::assets::Content::kProjectFile, looked.c_str());
      return 1;
    }
    flags->assetsDirectory = search.found.string();
  }
  pv::EngineConfig config;
  config.headless = flags->headless || flags->validate;
  config.dataDirectory = flags->dataDirectory;
  // The running version is the project's; a project file with problems is reported when it is used.
  std::filesystem::path projectFile = std::filesystem::path(flags->assetsDirectory) / pv::assets::Content::kProjectFile;
  pv::assets::Problems projectProblems;
  config.applicationVersion =
      pv::assets::Project::Load(projectFile, pv::assets::Content::kProjectFile, projectProblems).version;
  // One game per data folder: a second one says so and stops before it reads or writes anything.
  // Validating writes nothing there and may run beside a game.
  config.lockDataFolder = !flags->validate;
  std::unique_ptr<pv::Engine> ownedEngine;
  try {
    ownedEngine = std::make_unique<pv::Engine>(config);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "palvex: %s\n", e.what());
    return 1;
  }
  pv::Engine& engine = *ownedEngine;
  auto& content = engine.AddSubsystem(std::make_unique<pv::assets::Content>(engine, flags->assetsDirectory));
  // Modules that turn names in content into objects (sprites, fonts) install their resolvers here,
  // before anything reads a field.
  pv::canvas::UseContent(engine, content);
  if (flags->validate) {
    int status = pv::assets::RunValidator(content, std::cout, std::cerr);
    if (status == 0 && !flags->stampFile.empty() &&
        !palvex::app::WriteStamp(flags->stampFile, palvex::app::StampOf(content.root()))) {
      std::fprintf(stderr, "palvex: cannot write the stamp '%s'\n", flags->stampFile.c_str());
      return 1;
    }
    return status;
  }
  pv::render::WindowSystem* windowed = nullptr;
  if (!flags->headless) {
    std::string windowError;
    pv::render::WindowDesc window{.width = flags->windowWidth, .height = flags->windowHeight};
    windowed = pv::render::WindowSystem::Install(engine, window, windowError);
    if (!windowed) {
      std::fprintf(stderr, "palvex: %s (run with --headless to play without a window)\n", windowError.c_str());
      return 1;
    }
    if (!flags->screenshotFile.empty()) windowed->CaptureFrame(flags->frames, flags->screenshotFile);
    if (flags->reportStartup) windowed->ReportFirstFrame(start);
  }
  if (flags->reportStartup) palvex::app::StartupReport::Install(engine, start);
  // SIGTERM and SIGINT end the game as closing its window does.
  pv::QuitOnTerminationSignals(engine);
  palvex::app::StartupContentCheck contentCheck(
      engine, content, pv::Device::ApplicationDirectory() / palvex::app::StartupContentCheck::kStampFile);
  try {
    if (!flags->remoteConfigUrl.empty()) {
      content.LoadSettings<pv::sdk::RemoteConfigSettings>(palvex::RemoteConfigInstaller::kSettingsFile)->url =
          flags->remoteConfigUrl;
    }
    // The project scope and the first scene (the build's, or --scene), so the first frame shows it;
    // where start-up holds the whole page, the first frame shows the loading screen and the rest
    // is built at its end.
    bool pictureFirst = windowed && flags->scene.empty() && pv::Engine::StartUpHoldsThePage();
    palvex::GameBoot::Start(engine, content, flags->scene,
                            pictureFirst ? palvex::StartOrder::LoadingScreenFirst : palvex::StartOrder::ScopesFirst);
  } catch (const std::exception& e) {
    pv::log::Error(std::string("palvex: the game cannot start: ") + e.what());
    return 1;
  }
  engine.Run(flags->frames);
  // A screenshot that was asked for and not written (a folder that cannot take it, or a game that
  // ended before its frame) fails the run, so a script never takes a missing picture for one.
  bool screenshotMissing = windowed && !flags->screenshotFile.empty() && !windowed->captured();
  // The scopes end here with their last saves, so that how those ended decides the exit status.
  bool saved = engine.Shutdown();
  if (contentCheck.failed()) return 1;
  if (screenshotMissing) {
    pv::log::Error("palvex: the screenshot " + flags->screenshotFile + " was not written; exiting 1");
    return 1;
  }
  if (!saved) {
    pv::log::Error("palvex: the last save did not reach the disk (see above); exiting 1");
    return 1;
  }
  pv::log::Info("palvex: clean shutdown after " + std::to_string(engine.time().frameCount) + " frames");
  return 0;
}
