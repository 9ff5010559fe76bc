// A screen of 200 canvas elements (a column of 20 rows, each a row layout of an icon, a label and
// eight buttons with images): one frame of layout and hit testing, and one of building the draw list.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/canvas/button.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/canvas_system.h"
#include "platform/canvas/image.h"
#include "platform/canvas/layout.h"
#include "platform/canvas/text_label.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"

namespace {

using namespace pv;
using namespace pv::canvas;

// Every element below the canvas is made here and starts with the same size delta; the column and
// the layout groups then adjust it where they control size.
SceneObject& Child(Scene& scene, SceneObject& parent, const std::string& name) {
  SceneObject& o = scene.CreateObject(name, &parent.transform());
  RectOf(o).SetSizeDelta({50, 40});
  return o;
}

// Builds the whole screen in its constructor and runs one frame, so the benchmarks start with a
// scene that has already been through a frame.
struct Screen {
  Screen() : engine(Config()) {
    Scene& scene = engine.scenes().CreateScene("Bench");
    SceneObject& root = scene.CreateObject("Canvas");
    root.AddComponent<Canvas>();
    SceneObject& column = Child(scene, root, "Column");
    RectOf(column).Stretch();
    auto& columnLayout = column.AddComponent<LayoutGroup>();
    columnLayout.controlChildWidth = columnLayout.controlChildHeight = true;
    // Each row holds ten elements, an icon, a label and eight buttons, which makes 200 over 20
    // rows, not counting the rows themselves.
    for (int r = 0; r < 20; ++r) {
      SceneObject& row = Child(scene, column, "Row" + std::to_string(r));
      auto& rowLayout = row.AddComponent<LayoutGroup>();
      rowLayout.direction = LayoutDirection::Horizontal;
      rowLayout.spacing = 4;
      Child(scene, row, "Icon").AddComponent<Image>();
      Child(scene, row, "Label").AddComponent<TextLabel>().SetText("ROW " + std::to_string(r));
      for (int b = 0; b < 8; ++b) {
        SceneObject& button = Child(scene, row, "Button" + std::to_string(b));
        button.AddComponent<Image>();
        button.AddComponent<Button>();
      }
    }
    engine.RunFrame();
  }
  ~Screen() { std::filesystem::remove_all(dataDir); }

  // Called while engine is being initialised, and assigns dataDir as a side effect. The process id
  // in the name keeps runs at the same time out of each other's folder.
  EngineConfig Config() {
    dataDir = std::filesystem::temp_directory_path() / ("palvex-bench-canvas-" + std::to_string(::getpid()));
    return {.headless = true, .dataDirectory = dataDir};
  }

  // Must stay declared before engine: members are constructed in this order, and Config() writes
  // to dataDir while engine is being built.
  std::filesystem::path dataDir;
  Engine engine;
};

void BM_LayoutAndHitTest(benchmark::State& state) {
  Screen screen;
  CanvasSystem& system = CanvasSystem::Of(screen.engine);
  float y = 0;
  for (auto _ : state) {
    system.RefreshAll();
    // The probe walks down the screen at a fixed x, so hits fall on different rows. It tries 7, 14
    // and so on up to 952, the first value above 950, then starts again at 0.
    y = y > 950 ? 0 : y + 7;
    benchmark::DoNotOptimize(system.Raycast({300, y}));
  }
}
BENCHMARK(BM_LayoutAndHitTest)->Unit(benchmark::kMicrosecond);

void BM_BuildDrawList(benchmark::State& state) {
  Screen screen;
  CanvasSystem& system = CanvasSystem::Of(screen.engine);
  // Nothing changes between iterations, so each one builds the list for the same screen; reading
  // the vertex count gives the result a use.
  for (auto _ : state) benchmark::DoNotOptimize(system.BuildDrawList().vertices().size());
}
BENCHMARK(BM_BuildDrawList)->Unit(benchmark::kMicrosecond);

}  // namespace
