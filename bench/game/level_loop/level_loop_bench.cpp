// The level loop at length: the real game booted headless by the e2e harness, every slot playing
// the fake mini-game (which wins after 3 s of game time), and 100 levels played through the win
// window by its plain exit, as fast as the frames can run. One iteration times the 100 levels
// (the boot is outside it); afterwards the game is shut down and launched again on the same data
// directory, and that launch must find level 101 and the coins of 100 plain wins in the save
// files, none of them set aside as unreadable and nothing logged as an error.
// Runs from any folder (the harness loads the checkout's content); /usr/bin/time gives the whole
// process's wall time and peak memory.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "common/test_engine.h"
#include "e2e/support/game_harness.h"
#include "persistence/user_profile_controller.h"
#include "platform/engine/log.h"
#include "platform/sdk/ad_mediation/ad_mediation.h"

namespace {

using palvex::testing::GameHarness;
using palvex::testing::HarnessOptions;

constexpr int kLevels = 100;
constexpr int kCoinsPerPlainWin = 10;  // settings/LevelReward.json
constexpr const char* kLevelLabel = "Canvas/SafeArea/Hud/Level";
constexpr const char* kNextButton = "WinWindow/Panel/NextButton";

std::string LevelText(int level) { return "LEVEL " + std::to_string(level); }

// Plays the current level to its win window and leaves by the plain exit; empty, or the step that
// did not happen within its game-time limit.
// Counts the interstitials that opened on the way.
std::string PlayOneLevel(GameHarness& game, int level, int& interstitials) {
  if (!game.RunUntil([&] { return game.IsShown("WinWindow"); }, 20)) return "no win window";
  game.Seconds(0.5);  // the view takes no presses during its show animation
  if (!game.RunUntil([&] { return game.IsShown(kNextButton); }, 10)) return "the win window's exit never showed";
  game.Tap(kNextButton);
  // From level 3 on the plain exit may show an interstitial first; headless, it closes by itself.
  auto& network = game.Resolve<pv::sdk::AdMediation>();
  bool was = network.showing();
  auto nextLevel = [&] {
    if (network.showing() && !was) ++interstitials;
    was = network.showing();
    return game.Label(kLevelLabel) == LevelText(level + 1);
  };
  if (!game.RunUntil(nextLevel, 60))
    return "the exit did not start the next level (HUD: " + game.Label(kLevelLabel) + ")";
  // The next level starts while the window still plays its hide; it is gone before the next win.
  if (!game.RunUntil([&] { return !game.IsShown("WinWindow"); }, 5)) return "the win window stayed up";
  return "";
}

// Every save file parses as JSON and none was set aside as unreadable.
std::string CheckSaveFiles(const std::filesystem::path& saves) {
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(saves)) {
    const auto& path = entry.path();
    if (path.extension() == ".corrupt") return "set aside as unreadable: " + path.filename().string();
    if (path.extension() != ".sav") continue;
    ++files;
    std::ifstream in(path);
    if (!nlohmann::json::accept(in)) return "not valid JSON: " + path.filename().string();
  }
  return files > 0 ? "" : "no save files in " + saves.string();
}

void BM_HundredLevelsThroughTheWinWindow(benchmark::State& state) {
  pv::testing::TempDir data;
  HarnessOptions options;
  options.dataDirectory = data.path();
  pv::LogCapture log;
  for (auto _ : state) {
    state.PauseTiming();
    auto game = std::make_unique<GameHarness>(options);
    if (!game->Boot()) {
      state.SkipWithError("the game did not boot");
      return;
    }
    auto frames = game->engine().time().frameCount;
    int interstitials = 0;
    state.ResumeTiming();
    for (int level = 1; level <= kLevels; ++level) {
      if (std::string problem = PlayOneLevel(*game, level, interstitials); !problem.empty()) {
        state.SkipWithError(("level " + std::to_string(level) + ": " + problem).c_str());
        return;
      }
    }
    state.PauseTiming();
    state.counters["frames"] = double(game->engine().time().frameCount - frames);
    state.counters["interstitials"] = interstitials;
    game.reset();  // the shutdown save
    state.ResumeTiming();
  }

  if (std::string problem = CheckSaveFiles(data.path() / "Saves"); !problem.empty()) {
    state.SkipWithError(problem.c_str());
    return;
  }
  GameHarness again(options);
  if (!again.Boot()) {
    state.SkipWithError("the second launch did not boot");
    return;
  }
  auto& profile = again.Resolve<palvex::UserProfileController>();
  if (profile.Level() != kLevels + 1 || again.Label(kLevelLabel) != LevelText(kLevels + 1)) {
    state.SkipWithError(("the second launch is at level " + std::to_string(profile.Level())).c_str());
    return;
  }
  if (profile.MoneyCount() != kLevels * kCoinsPerPlainWin) {
    state.SkipWithError(("the second launch has " + std::to_string(profile.MoneyCount()) + " coins").c_str());
    return;
  }
  if (int errors = log.Count(pv::LogLevel::Error); errors > 0) {
    state.SkipWithError(("errors logged: " + std::to_string(errors) + ", first: " + [&] {
                          for (const auto& record : log.records())
                            if (record.level == pv::LogLevel::Error) return record.message;
                          return std::string();
                        }()).c_str());
  }
}
BENCHMARK(BM_HundredLevelsThroughTheWinWindow)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
