/*
 * Gives a test its own temporary folder and a headless engine that keeps its data there, then
 * drives that engine by whole frames to pass time or click.
 */
#include "common/test_engine.h"

#include <atomic>
#include <random>
#include <string>
#include <unistd.h>

#include "platform/engine/input.h"

namespace pv::testing {

TempDir::TempDir() {
  static std::atomic<int> counter{0};
  std::random_device random;
  // The process id separates programs running side by side, the counter separates folders within
  // one, and the random number avoids leftovers under a reused id.
  path_ = std::filesystem::temp_directory_path() /
          ("palvex-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++) + "-" + std::to_string(random()));
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  std::error_code ec;
  // A test may have taken away its own write access, which would block removal. The error code
  // keeps the destructor from throwing.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(path_, ec);
}

EngineConfig TestEngine::WithDataDir(EngineConfig config) {
  if (config.dataDirectory.empty()) config.dataDirectory = dir_.path();
  if (!config.durableWriter) config.durableWriter = &writer_;
  config.headless = true;
  return config;
}

TestEngine::TestEngine(EngineConfig config) : engine_(WithDataDir(std::move(config))) {}

void TestEngine::Seconds(double seconds) {
  // The small slack keeps rounding in the summed frame times from costing an extra frame.
  double until = engine_.time().time + seconds - 1e-9;
  while (engine_.time().time < until) engine_.RunFrame();
}

void TestEngine::Tap(Vec2 screenPoint) {
  engine_.input().FeedMouseButton(true, screenPoint);
  engine_.RunFrame();
  engine_.input().FeedMouseButton(false, screenPoint);
  engine_.RunFrame();
}

}  // namespace pv::testing
