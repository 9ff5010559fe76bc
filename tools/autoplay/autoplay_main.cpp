// autoplay: the real game, headless, its levels played one after another by the pilots with a
// player's timing (the sorting solver's moves; the forklift and driver pilots), through the real
// screens: each result window is left by its own button, a lost level is begun again. It stops at
// the first level that never reaches a result or a window, and checks at the end: no error in the
// log, memory flat between the first levels and the last, the saves valid (a new launch on the same
// data folder reads the level reached and keeps nothing aside).
//   autoplay [--levels N] [--data-dir DIR] [--window WxH --shots DIR]
// With a window (under a virtual display) it writes a screenshot of each mini-game at the moments
// a player would remember, the first time each is played, and of the screen a level stopped at.
// Exit 0 when every check held.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "autoplay/driver_pilot.h"
#include "autoplay/lifting_pilot.h"
#include "autoplay/loading_pilot.h"
#include "autoplay/sorting_pilot.h"
#include "e2e/support/game_harness.h"
#include "game/levels/level_controller.h"
#include "persistence/user_profile_controller.h"
#include "platform/canvas/rect_transform.h"
#include "platform/canvas/text_label.h"
#include "platform/engine/input.h"
#include "platform/engine/scene.h"
#include "platform/engine/log.h"

namespace {

namespace fs = std::filesystem;
using palvex::testing::GameHarness;
using palvex::testing::HarnessOptions;

struct Options {
  int levels = 40;
  fs::path dataDirectory;
  std::optional<pv::render::WindowDesc> window;
  fs::path shots;
};

long ResidentKiB() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  }
  return 0;
}

const char* NameOf(palvex::MiniGameType type) {
  switch (type) {
    case palvex::MiniGameType::Sorting: return "sorting";
    case palvex::MiniGameType::LoadingForklift: return "loading";
    case palvex::MiniGameType::LiftingForklift: return "lifting";
    case palvex::MiniGameType::Driver: return "driver";
    default: return "other";
  }
}

std::unique_ptr<palvex::autoplay::Pilot> PilotFor(pv::Engine& engine, palvex::BaseMiniGame& game) {
  using namespace palvex;
  if (auto* g = dynamic_cast<SortingMiniGame*>(&game)) return std::make_unique<autoplay::SortingPilot>(engine, *g);
  if (auto* g = dynamic_cast<LoadingForkliftMiniGame*>(&game)) return std::make_unique<autoplay::LoadingPilot>(engine, *g);
  if (auto* g = dynamic_cast<LiftingForkliftMiniGame*>(&game)) return std::make_unique<autoplay::LiftingPilot>(engine, *g);
  if (auto* g = dynamic_cast<driver::DriverMiniGame*>(&game)) return std::make_unique<autoplay::DriverPilot>(engine, *g);
  return nullptr;
}

// Waits for the next level's game screen, closing an interstitial on the way as a player does once
// its countdown is done (a windowed ad waits for its close button; a headless one ends by itself).
// The ad's overlay lives in the persistent scene.
bool NextLevelShown(GameHarness& game) {
  pv::Scene& overlays = game.engine().scenes().persistentScene();
  for (double waited = 0; waited < 20; waited += 0.1) {
    pv::SceneObject* countdown = overlays.Find("AdOverlay/Shade/Card/Countdown");
    pv::SceneObject* close = overlays.Find("AdOverlay/Shade/Close");
    auto* label = countdown ? countdown->GetComponentInChildren<pv::canvas::TextLabel>() : nullptr;
    if (close && label && label->text() == "Done") {
      game.Seconds(0.25);  // the player's reaction
      pv::Vec2 at = pv::canvas::RectOf(*close).screenRect().center();
      game.engine().input().FeedMouseButton(true, at);
      game.Frames();
      game.engine().input().FeedMouseButton(false, at);
      game.Frames();
    }
    if (game.RunUntil([&] { return game.IsShown("GameScreen") && !game.IsShown("MainScreen"); }, 0.1)) return true;
  }
  return false;
}

// Plays the levels; returns the failures found (empty: all held).
std::vector<std::string> Run(const Options& options) {
  std::vector<std::string> failures;
  pv::LogCapture log;
  std::optional<pv::testing::TempDir> scratch;
  if (options.dataDirectory.empty()) scratch.emplace();
  fs::path data = scratch ? scratch->path() : options.dataDirectory;
  HarnessOptions harness;
  harness.fakeLevels = false;
  harness.dataDirectory = data;
  harness.window = options.window;
  auto game = std::make_unique<GameHarness>(harness);
  if (!game->Boot()) return {"the game did not boot"};

  std::map<std::string, int> wins, losses;
  std::map<std::string, std::map<std::string, int>> reasons;
  std::set<std::string> shot;
  long warmKiB = 0;
  int warmAt = std::min(options.levels, std::max(1, options.levels / 4));
  double started = game->engine().time().time;
  // Where a level stops, the screen as the player is left with it.
  auto shootStuck = [&](int played) {
    if (!options.shots.empty()) game->Screenshot(options.shots / ("stuck_level_" + std::to_string(played) + ".png"));
  };
  for (int played = 1; played <= options.levels; ++played) {
    if (!NextLevelShown(*game)) {
      failures.push_back("level " + std::to_string(played) + ": the game screen never came");
      shootStuck(played);
      break;
    }
    auto* miniGame = dynamic_cast<palvex::BaseMiniGame*>(game->Resolve<palvex::LevelController>("Game").ActiveMiniGame());
    std::unique_ptr<palvex::autoplay::Pilot> pilot = miniGame ? PilotFor(game->engine(), *miniGame) : nullptr;
    if (!pilot) {
      failures.push_back("level " + std::to_string(played) + ": no pilot plays this mini-game");
      break;
    }
    std::string kind = NameOf(miniGame->Type());
    if (!options.shots.empty()) {
      pilot->onMoment = [&](std::string_view moment) {
        std::string name = kind + "_" + std::string(moment);
        if (shot.insert(name).second) game->Screenshot(options.shots / (name + ".png"));
      };
    }
    if (!pilot->Play(120)) {
      failures.push_back("level " + std::to_string(played) + " (" + kind + "): no result in 120 s of play");
      shootStuck(played);
      break;
    }
    bool won = miniGame->Result()->Win;
    (won ? wins : losses)[kind]++;
    if (!won) reasons[kind][miniGame->Result()->FailReason]++;
    pilot.reset();
    // Out through the result window's own way on, as a player leaves it.
    const char* next = won ? "WinWindow/Panel/NextButton" : nullptr;
    bool left = false;
    for (double waited = 0; waited < 30 && !left; waited += 0.1) {
      for (const char* button : {"WinWindow/Panel/NextButton", "FailWindow/Panel/SecondChance/NoThanksButton", "FailWindow/Panel/LevelFail/RetryButton"}) {
        if ((!next || std::strcmp(button, next) == 0) && game->IsShown(button)) {
          game->Seconds(0.3);  // its show animation
          game->Tap(button);
          left = true;
          break;
        }
      }
      if (!left) game->Seconds(0.1);
    }
    if (!left) {
      failures.push_back("level " + std::to_string(played) + " (" + kind + "): the result window never offered its way on");
      shootStuck(played);
      break;
    }
    if (played == warmAt) warmKiB = ResidentKiB();
  }
  long endKiB = ResidentKiB();
  int level = game->Resolve<palvex::UserProfileController>().Level();
  double gameSeconds = game->engine().time().time - started;
  game->engine().RaiseFocus(false);  // the game saves when it loses the focus
  game->Frames(2);
  game.reset();

  int won = 0, lost = 0;
  std::printf("autoplay: %d levels played in %.0f s of game time, level %d reached\n", options.levels, gameSeconds, level);
  for (const char* kind : {"sorting", "loading", "lifting", "driver"}) {
    std::string why;
    for (const auto& [reason, count] : reasons[kind]) why += (why.empty() ? " (" : ", ") + reason + " " + std::to_string(count);
    std::printf("autoplay:   %-8s %4d won, %3d lost%s\n", kind, wins[kind], losses[kind], why.empty() ? "" : (why + ")").c_str());
    won += wins[kind];
    lost += losses[kind];
  }
  std::printf("autoplay: resident memory %ld KiB after level %d, %ld KiB at the end (%+ld KiB)\n", warmKiB, warmAt, endKiB, endKiB - warmKiB);
  // Headless only: a window's driver buffers grow for a while on their own.
  if (!options.window && warmKiB > 0 && endKiB - warmKiB > 16 * 1024) failures.push_back("memory grew by " + std::to_string((endKiB - warmKiB) / 1024) + " MiB");
  if (won == 0) failures.push_back("no level was won");

  // The saves: a new launch on the same folder reads the level reached and keeps nothing aside.
  HarnessOptions again;
  again.fakeLevels = false;
  again.dataDirectory = data;
  {
    GameHarness second(again);
    if (!second.Boot()) {
      failures.push_back("the second launch did not boot");
    } else if (second.Resolve<palvex::UserProfileController>().Level() != level) {
      failures.push_back("the saves hold level " + std::to_string(second.Resolve<palvex::UserProfileController>().Level()) + ", play reached " +
                         std::to_string(level));
    }
  }
  for (const auto& entry : fs::directory_iterator(data / "Saves")) {
    if (entry.path().extension() != ".sav") failures.push_back("the saves folder holds " + entry.path().filename().string());
  }
  for (const auto& record : log.records()) {
    if (record.level == pv::LogLevel::Error) failures.push_back("logged: " + record.message);
  }
  return failures;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
    if (arg == "--levels" && value) {
      options.levels = std::atoi(value);
      ++i;
    } else if (arg == "--data-dir" && value) {
      options.dataDirectory = value;
      ++i;
    } else if (arg == "--window" && value) {
      pv::render::WindowDesc window;
      if (std::sscanf(value, "%dx%d", &window.width, &window.height) != 2) {
        std::fprintf(stderr, "autoplay: --window expects WIDTHxHEIGHT, got '%s'\n", value);
        return 2;
      }
      options.window = window;
      ++i;
    } else if (arg == "--shots" && value) {
      options.shots = value;
      ++i;
    } else {
      std::fprintf(stderr, "usage: autoplay [--levels N] [--data-dir DIR] [--window WxH --shots DIR]\n");
      return 2;
    }
  }
  if (options.levels < 1 || (!options.shots.empty() && !options.window)) {
    std::fprintf(stderr, "autoplay: --levels must be 1 or more, and --shots needs --window\n");
    return 2;
  }
  if (!options.shots.empty()) fs::create_directories(options.shots);
  try {
    std::vector<std::string> failures = Run(options);
    std::fflush(stdout);
    for (const std::string& failure : failures) std::fprintf(stderr, "autoplay: FAILED: %s\n", failure.c_str());
    return failures.empty() ? 0 : 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "autoplay: FAILED: %s\n", e.what());
    return 1;
  }
}
