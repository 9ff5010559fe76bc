// Command-line flags of the palvex program.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace palvex::app {

struct Flags {
  bool headless = false;
  std::int64_t frames = -1;  // stop after this many frames; -1 runs until quit
  std::string dataDirectory;
  int windowWidth = 540;  // points; --window WxH
  int windowHeight = 960;
  std::string screenshotFile;  // windowed: a PNG of the last frame (needs --frames)
  bool reportStartup = false;  // log the moments of start-up (app/startup_report.h)
  // The content root (project file, scenes, templates, settings); empty: found (app/content_folder.h).
  std::string assetsDirectory;
  std::string scene;  // the project's scene to open first; empty: the first of its list
  bool validate = false;  // check every content file and exit: 1 when there is a problem
  std::string stampFile;  // with --validate: where to record content that passed (app/content_stamp.h)
  // Where the remote configuration is fetched from, in place of its settings' address; empty: theirs.
  std::string remoteConfigUrl;
};

// Parses argv; returns nothing and fills `error` for an unknown flag or a bad value.
std::optional<Flags> ParseFlags(const std::vector<std::string>& args, std::string& error);
std::string Usage();

}  // namespace palvex::app
