// The sorting game's figures: one headless frame of a busy board (7 full pallets, 28 boxes, their
// celebration tweens running and a tap, with its ray cast, every frame), and the solver proving
// every shipped level. Run from the repository root.
#include <benchmark/benchmark.h>

#include "common/content_folder.h"
#include "game/minigames/sorting/sorting_checks.h"
#include "sorting_stage.h"

namespace {

using namespace palvex;

void BM_SortingFrame(benchmark::State& state) {
  testing::SortingStage stage;
  stage.UseLevels({"RRRG,GGGB,BBBY,YYYR,RRGG,BBYY,RGBY"});
  stage.storage.SkipTutorial();
  SortingMiniGame& game = stage.Start(1);
  std::vector<pv::Vec2> taps;
  for (int id = 1; id <= 7; ++id) taps.push_back(stage.ScreenPointOf(id));
  std::int64_t frame = 0;
  for (auto _ : state) {
    if (frame % 30 == 0) {
      for (int id = 1; id <= 7; ++id) stage.Pallet(id).FinishAnimation();  // 28 box tweens
    }
    game.PointerUp(taps[(frame / 2) % taps.size()]);  // select, then deselect, pallet after pallet
    stage.engine.Frames(1);
    ++frame;
  }
}
BENCHMARK(BM_SortingFrame)->Unit(benchmark::kMicrosecond);

void BM_SolveShippedLevels(benchmark::State& state) {
  pv::testing::TestEngine engine;
  pv::assets::Content content(engine.engine(), pv::testing::ContentFolder());
  pv::assets::Problems problems;
  pv::assets::CheckContext context(content, problems);
  auto settings = content.LoadSettings<SortingMiniGameSettings>("settings/sorting/SortingMiniGameSettings.json");
  std::vector<std::vector<sorting::Stack>> boards;
  for (const auto& level : settings->levels) {
    context.WithBuilt(*level.Load(), [&](pv::SceneObject& root) { boards.push_back(sorting::LevelLayout::Of(root).Stacks()); });
  }
  for (auto _ : state) {
    int moves = 0;
    for (const auto& board : boards) moves += sorting::Solve(board).moves;
    benchmark::DoNotOptimize(moves);
  }
  state.counters["levels"] = double(boards.size());
}
BENCHMARK(BM_SolveShippedLevels)->Unit(benchmark::kMillisecond);

}  // namespace
