// One level start as the main screen asks for it: the previous mini-game destroyed, the slot's
// template instantiated through the game scene's container, the profile switched to its type,
// analytics told, the game started and MiniGameStartSignal fired to a listener. Only the start is
// timed; a frame runs between two starts, as in play, so the engine's lists stay as they would.
#include <benchmark/benchmark.h>

#include <chrono>

#include "game/levels/level_stage.h"

namespace {

using namespace palvex;

void BM_LevelStart(benchmark::State& state) {
  testing::LevelStage stage;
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
