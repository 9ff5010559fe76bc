// Windowed frames of the demo screen with 100 lit meshes and about 200 canvas elements, at 540 × 960
// with vsync and frame pacing off, so each iteration is one whole frame: events, update, the 3D
// cameras, the canvas, present. Needs a display (run it under Xvfb for the software GL driver);
// without one it reports the error and measures nothing.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/demo_ui.h"
#include "platform/engine/engine.h"
#include "platform/render/demo_scene.h"
#include "platform/render/render_system.h"
#include "platform/render/window_system.h"

namespace {

void BM_WindowedDemoFrame(benchmark::State& state) {
  pv::EngineConfig config;
  config.headless = false;
  config.dataDirectory = std::filesystem::temp_directory_path() / "palvex-bench-render";
  pv::Engine engine(config);
  engine.SetTargetFrameRate(0);
  std::string error;
  pv::render::WindowDesc desc;
  desc.vsync = false;
  if (!pv::render::WindowSystem::Install(engine, desc, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  pv::render::BuildDemoScene(engine.scenes().activeScene(), int(state.range(0)));
  // Each tile is two elements (image and label); the rest of the screen is about a dozen.
  palvex::app::BuildDemoCanvas(engine.scenes().activeScene(), int(state.range(1)));
  engine.Run(10);  // uploads and shader builds happen here, not in the measured frames

  for (auto _ : state) engine.RunFrame();

  auto& render = pv::render::RenderSystem::Get(engine);
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["draws"] = render.stats().draws;
  state.counters["screen_triangles"] = render.stats().screenTriangles;
}
BENCHMARK(BM_WindowedDemoFrame)->Args({100, 94})->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

}  // namespace
