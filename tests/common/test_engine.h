// A headless engine for one test, with its data directory in a fresh temporary folder.
#pragma once

#include <filesystem>

#include "platform/engine/engine.h"
#include "platform/engine/math.h"

namespace pv::testing {

// A temporary folder removed when the object dies.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

class TestEngine {
 public:
  explicit TestEngine(EngineConfig config = {});
  Engine& engine() { return engine_; }
  Engine* operator->() { return &engine_; }
  // Runs n frames.
  void Frames(int n = 1) { engine_.Run(n); }
  // Runs frames until at least `seconds` of game time passed.
  void Seconds(double seconds);
  // Presses the mouse at the screen point for a frame, then releases it there for a frame.
  void Tap(Vec2 screenPoint);
  const std::filesystem::path& dataDir() const { return dir_.path(); }

 private:
  EngineConfig WithDataDir(EngineConfig config);
  TempDir dir_;
  // Saves are written at once, so a test reads them back without waiting.
  InlineDurableWriter writer_;
  Engine engine_;
};

}  // namespace pv::testing
