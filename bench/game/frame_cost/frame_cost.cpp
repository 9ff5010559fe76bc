// frame_cost: the CPU the windowed game spends per frame in one situation, as a player would leave
// it, measured over the whole process (every thread: the GL driver's too) with getrusage while the
// real paced loop runs. bench/core/frame_cost.sh runs it against the window floor of ../shared/perf
// in the same run. Situations:
//   idle      the fail window after its countdown: nothing moves on the screen
//   tutorial  level 1 with its tutorial hand playing (a small animated object, nothing else moves)
//   busy      level 2, the loading forklift driven by a player's hands (the autoplay's pilot)
// Usage (from the repository root, under a display): frame_cost SITUATION [SECONDS, default 20]
// Prints one line: situation, seconds, frames, frames drawn (and of them drawn in part), CPU ms per
// frame and per second.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "autoplay/loading_pilot.h"
#include "common/test_engine.h"
#include "e2e/support/game_harness.h"
#include "game/levels/level_controller.h"
#include "platform/engine/frame_pacer.h"
#include "platform/render/render_system.h"

namespace {

using palvex::testing::GameHarness;
using palvex::testing::HarnessOptions;

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) * 1e-6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void Until(GameHarness& game, const char* what, const std::function<bool()>& condition, double seconds) {
  if (!game.RunUntil(condition, seconds)) throw std::runtime_error(std::string("frame_cost: never reached ") + what);
}

struct Measure {
  std::int64_t frames = 0;
  std::int64_t drawn = 0;
  std::int64_t inPart = 0;  // drawn over the kept picture, only where they changed
  double cpu = 0;
  double wall = 0;
};

// Runs `run` and counts what the frames it ran cost.
template <typename Run>
Measure Measured(GameHarness& game, Run run) {
  auto& render = pv::render::RenderSystem::Get(game.engine());
  Measure m;
  int hook = game.engine().AddHook(pv::FramePhase::EndOfFrame, [&] {
    ++m.frames;
    m.drawn += render.stats().drawn;
    m.inPart += render.stats().drawn && render.stats().sceneReused;
  });
  double cpu = CpuSeconds();
  auto start = std::chrono::steady_clock::now();
  run();
  m.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  m.cpu = CpuSeconds() - cpu;
  game.engine().RemoveHook(hook);
  return m;
}

// Runs the paced loop for `seconds` of real time.
void RunFor(GameHarness& game, double seconds) {
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < end) game.Frames();
}

HarnessOptions Windowed(const std::filesystem::path& data) {
  HarnessOptions options;
  options.dataDirectory = data;
  options.window = pv::render::WindowDesc{};
  return options;
}

Measure Idle(const std::filesystem::path& data, double seconds) {
  HarnessOptions options = Windowed(data);
  options.fakeWins = false;
  GameHarness game(options);
  if (!game.Boot()) throw std::runtime_error("frame_cost: the game did not boot");
  Until(game, "the level-failed state", [&] { return game.IsShown("FailWindow/Panel/LevelFail"); }, 40);
  game.Seconds(1);  // its show has played
  return Measured(game, [&] { RunFor(game, seconds); });
}

Measure Tutorial(const std::filesystem::path& data, double seconds) {
  HarnessOptions options = Windowed(data);
  options.fakeLevels = false;
  GameHarness game(options);
  if (!game.Boot()) throw std::runtime_error("frame_cost: the game did not boot");
  Until(game, "the game screen", [&] { return game.IsShown("GameScreen") && !game.IsShown("MainScreen"); }, 15);
  game.Seconds(1);
  return Measured(game, [&] { RunFor(game, seconds); });
}

Measure Busy(const std::filesystem::path& data, double seconds) {
  // Level 2 (the loading forklift) with its tutorial done, so the player drives from the start.
  std::filesystem::create_directories(data / "Saves");
  std::ofstream(data / "Saves" / "UserData.sav") << R"({"$type": "palvex::UserData", "Name": "Player",
    "EquippedItemIds": {"$type": "palvex::SerializableDictionary<string,string>"}, "Level": 2})";
  std::ofstream(data / "Saves" / "UserInventory.sav") << R"({"$type": "palvex::UserInventory", "_inventoryItems": {
    "$type": "palvex::SerializableDictionary<string,double>",
    "2_horizontal_input": 1.0, "2_vertical_input": 1.0, "2_tap_input": 1.0}})";
  HarnessOptions options = Windowed(data);
  options.fakeLevels = false;
  GameHarness game(options);
  if (!game.Boot()) throw std::runtime_error("frame_cost: the game did not boot");
  Until(game, "the game screen", [&] { return game.IsShown("GameScreen") && !game.IsShown("MainScreen"); }, 15);
  auto* loading = dynamic_cast<palvex::LoadingForkliftMiniGame*>(
      game.Resolve<palvex::LevelController>("Game").ActiveMiniGame());
  if (!loading) throw std::runtime_error("frame_cost: level 2 plays another mini-game");
  palvex::autoplay::LoadingPilot pilot(game.engine(), *loading);
  // The pilot runs frames one by one; paced here as the game's own loop paces them.
  pv::FramePacer pacer;
  auto frameStart = pv::FramePacer::Clock::now();
  pilot.onFrame = [&] {
    pacer.Wait(game.engine().targetFrameRate(), frameStart);
    frameStart = pv::FramePacer::Clock::now();
  };
  return Measured(game, [&] { pilot.Play(seconds); });
}

}  // namespace

int main(int argc, char** argv) {
  std::string situation = argc > 1 ? argv[1] : "";
  double seconds = argc > 2 ? std::stod(argv[2]) : 20;
  try {
    pv::testing::TempDir data;
    Measure m;
    if (situation == "idle") {
      m = Idle(data.path(), seconds);
    } else if (situation == "tutorial") {
      m = Tutorial(data.path(), seconds);
    } else if (situation == "busy") {
      m = Busy(data.path(), seconds);
    } else {
      std::fprintf(stderr, "usage: frame_cost idle|tutorial|busy [SECONDS]\n");
      return 2;
    }
    std::printf("frame_cost %s seconds=%.2f frames=%lld drawn=%lld in_part=%lld cpu_ms_per_frame=%.3f cpu_ms_per_second=%.1f\n",
                situation.c_str(), m.wall, (long long)m.frames, (long long)m.drawn, (long long)m.inPart,
                m.frames ? m.cpu * 1000 / double(m.frames) : 0.0, m.cpu * 1000 / m.wall);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
