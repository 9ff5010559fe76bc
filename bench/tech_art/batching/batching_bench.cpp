// Mesh batching of a crate yard (crate_yard.h): one Batch() over 1000 and 4000 cubes of 24
// vertices (dispose, cells, merging 16 cells × 4 materials), headless; and windowed frames of the
// same yard unbatched and batched (needs a display: run under Xvfb for the software GL driver;
// without one it reports the error and measures nothing).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "common/test_engine.h"
#include "crate_yard.h"
#include "platform/render/render_system.h"
#include "platform/render/window_system.h"

namespace {

void BM_BatchYard(benchmark::State& state) {
  pv::testing::TestEngine engine;
  auto& batcher = palvex::bench::BuildCrateYard(engine.engine(), int(state.range(0)));
  for (auto _ : state) batcher.Batch();
  int vertices = 0;
  for (const auto& merged : batcher.Patches()) vertices += merged->mesh()->vertexCount();
  state.counters["merged"] = double(batcher.Patches().size());
  state.counters["vertices"] = vertices;
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BatchYard)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

// One whole windowed frame of the yard; the second argument batches it first.
void BM_WindowedYardFrame(benchmark::State& state) {
  pv::EngineConfig config;
  config.headless = false;
  config.dataDirectory = std::filesystem::temp_directory_path() / "palvex-bench-batching";
  pv::Engine engine(config);
  std::string error;
  pv::render::WindowDesc desc;
  desc.vsync = false;
  if (!pv::render::WindowSystem::Install(engine, desc, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  auto& batcher = palvex::bench::BuildCrateYard(engine, int(state.range(0)));
  if (state.range(1)) batcher.Batch();
  engine.Run(10);  // uploads and shader builds happen here, not in the measured frames
  for (auto _ : state) engine.RunFrame();
  auto& render = pv::render::RenderSystem::Get(engine);
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["draws"] = render.stats().draws;
}
BENCHMARK(BM_WindowedYardFrame)->Args({4000, 0})->Args({4000, 1})->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

}  // namespace
