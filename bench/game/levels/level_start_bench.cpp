// One level start of the game's own fake mini-game (in every slot) as the main screen asks for it:
// the previous mini-game destroyed, the slot's template instantiated through the game scene's container (its
// settings injected), the profile switched to its type, analytics told, the game started (its end
// routine begins) and MiniGameStartSignal fired to a listener. Only the start is timed; a frame
// runs between two starts, as in play, so the engine's lists and routines stay as they would.
#include <benchmark/benchmark.h>

#include <chrono>

#include "common/content_folder.h"
#include "game/levels/level_stage.h"
#include "game/minigames/fake/fake_mini_game_settings.h"

namespace {

using namespace palvex;

void BM_LevelStart(benchmark::State& state) {
  testing::LevelStage stage{pv::testing::ContentFolder()};
  auto settings = stage.content.LoadSettings<FakeMiniGameSettingsInstaller>("settings/FakeMiniGameSettingsInstaller.json");
  stage.gameInstallers.push_back(settings.get());
  stage.PlayInEverySlot("templates/minigames/FakeMiniGame.json");
  stage.Build(1);
  int started = 0;
  stage.bus().Subscribe<MiniGameStartSignal>([&](const MiniGameStartSignal&) { ++started; });
  LevelController& controller = stage.controller();
  controller.StartLevel();
  for (auto _ : state) {
    auto begin = std::chrono::steady_clock::now();
    controller.StartLevel();
    auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
    stage.analytics.calls.clear();
    stage.engine.Frames(1);
  }
  benchmark::DoNotOptimize(started);
}
BENCHMARK(BM_LevelStart)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
