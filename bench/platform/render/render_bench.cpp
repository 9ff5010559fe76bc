// Windowed frames of a busy screen: the Demo scene of assets/ (lit meshes under the sky, a canvas)
// with lit meshes added up to 100 and a grid of labelled tiles over it, about 200 canvas elements
// in all, every one on the screen, at
// 540 × 960 with vsync and frame pacing off. Each iteration is one whole frame: events, update, the
// 3D cameras, the canvas, present. Needs a display (run it under Xvfb for the software GL driver);
// without one it reports the error and measures nothing.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "common/content_folder.h"
#include "common/unfaceted_mesh.h"
#include "platform/assets/content.h"
#include "platform/assets/scene_loading.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/canvas_content.h"
#include "platform/canvas/image.h"
#include "platform/canvas/rect_transform.h"
#include "platform/canvas/text_label.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/mesh_shapes.h"
#include "platform/render/render_system.h"
#include "platform/render/window_system.h"

namespace {

// More lit pieces on a ring outside the Demo scene's spiral, in its colours, up to `total` meshes.
void AddPieces(pv::Scene& scene, int total) {
  const pv::Color palette[] = {{1, 0.42f, 0.42f, 1}, {1, 0.78f, 0.25f, 1}, {0.3f, 0.72f, 1, 1}, {0.6f, 0.45f, 0.95f, 1}};
  const std::shared_ptr<pv::render::Mesh> shapes[] = {pv::render::shapes::Cube(), pv::render::shapes::Sphere()};
  int have = pv::render::RenderSystem::Get(scene.engine()).stats().draws;  // one draw per mesh here
  for (int i = have; i < total; ++i) {
    float angle = float(i) * 2.4f, radius = 6 + 0.08f * float(i);
    auto material = std::make_shared<pv::render::Material>(pv::render::Shader::Lit());
    material->SetColor(palette[i % 4]);
    pv::SceneObject& piece = scene.CreateObject("Extra" + std::to_string(i));
    piece.transform().SetPosition({radius * std::cos(angle), 0.4f, radius * std::sin(angle)});
    piece.transform().SetLocalScale(pv::Vec3(0.7f));
    piece.AddComponent<pv::render::MeshRenderer>(shapes[i % 2], std::move(material));
  }
}

// A canvas with `count` small tiles, each an image with a number label over it: 2 elements a tile.
void BuildTileGrid(pv::Scene& scene, int count) {
  pv::SceneObject& root = scene.CreateObject("Grid");
  root.AddComponent<pv::canvas::Canvas>().sortOrder = 1;
  constexpr int kColumns = 9;
  for (int i = 0; i < count; ++i) {
    pv::SceneObject& tile = scene.CreateObject("Tile" + std::to_string(i), &root.transform());
    auto& rect = pv::canvas::RectOf(tile);
    rect.SetAnchors({0, 1}, {0, 1});
    rect.SetPivot({0, 1});
    rect.SetAnchoredPosition({12 + float(i % kColumns) * 58, -240 - float(i / kColumns) * 58});
    rect.SetSizeDelta({52, 52});
    tile.AddComponent<pv::canvas::Image>().color = {0.3f + 0.07f * float(i % 10), 0.6f, 0.9f, 0.85f};
    pv::SceneObject& text = scene.CreateObject("Label", &tile.transform());
    pv::canvas::RectOf(text).Stretch();
    auto& label = text.AddComponent<pv::canvas::TextLabel>();
    label.SetText(std::to_string(i + 1));
    label.fontSize = 22;
  }
}

// An engine with a 540 × 960 window, vsync and frame pacing off; nullptr (the benchmark skipped
// with the reason) when no window can be had.
std::unique_ptr<pv::Engine> WindowedEngine(benchmark::State& state) {
  pv::EngineConfig config;
  config.headless = false;
  config.dataDirectory = std::filesystem::temp_directory_path() / "palvex-bench-render";
  auto engine = std::make_unique<pv::Engine>(config);
  engine->SetTargetFrameRate(0);
  std::string error;
  pv::render::WindowDesc desc;
  desc.vsync = false;
  if (!pv::render::WindowSystem::Install(*engine, desc, error)) {
    state.SkipWithError(error.c_str());
    return nullptr;
  }
  return engine;
}

void BM_WindowedBusyFrame(benchmark::State& state) {
  std::unique_ptr<pv::Engine> windowed = WindowedEngine(state);
  if (!windowed) return;
  pv::Engine& engine = *windowed;
  auto& content = engine.AddSubsystem(std::make_unique<pv::assets::Content>(engine, pv::testing::ContentFolder()));
  pv::canvas::UseContent(engine, content);
  auto& loading = engine.AddSubsystem(std::make_unique<pv::assets::SceneLoading>(engine, content));
  loading.LoadScene("Demo");
  engine.Run(2);  // the scene opens at the end of the first frame and draws in the second
  pv::Scene& scene = engine.scenes().activeScene();
  AddPieces(scene, int(state.range(0)));
  BuildTileGrid(scene, int(state.range(1)));
  engine.Run(10);  // uploads, text and shader builds happen here, not in the measured frames

  for (auto _ : state) engine.RunFrame();

  auto& render = pv::render::RenderSystem::Get(engine);
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["draws"] = render.stats().draws;
  state.counters["screen_triangles"] = render.stats().screenTriangles;
  state.counters["screen_draws"] = render.stats().screenBatches;
}
// 100 meshes; 85 tiles (170 elements) plus the Demo canvas's 36 elements.
BENCHMARK(BM_WindowedBusyFrame)->Args({100, 85})->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

}  // namespace

// The game's floor (a cube of 40 × 1 × 40 under a fogged, lit view) over most of the screen, drawn
// whole in every frame (the camera sways a little): the lit shader's faceted path against the same
// floor lit pixel by pixel, in alternating turns of 10 frames. Counters: ms a frame of each.
void BM_WindowedFloorFrame(benchmark::State& state) {
  std::unique_ptr<pv::Engine> windowed = WindowedEngine(state);
  if (!windowed) return;
  pv::Engine& engine = *windowed;
  auto& render = pv::render::RenderSystem::Get(engine);
  render.environment().fog.enabled = true;
  pv::SceneObject& eye = engine.CreateObject("Camera");
  eye.transform().SetPosition({0, 4, -6});
  eye.AddComponent<pv::render::Camera>();
  pv::SceneObject& floor = engine.CreateObject("Floor");
  floor.transform().SetPosition({0, -0.5f, 4});
  floor.transform().SetLocalScale({40, 1, 40});
  auto material = std::make_shared<pv::render::Material>(pv::render::Shader::Lit());
  material->SetColor({0.62f, 0.71f, 0.78f, 1});
  auto faceted = pv::render::shapes::Cube();
  auto unfaceted = pv::testing::Unfaceted(*faceted);
  auto& renderer = floor.AddComponent<pv::render::MeshRenderer>(faceted, material);
  int frame = 0;
  auto run = [&](const std::shared_ptr<pv::render::Mesh>& mesh, int frames) {
    renderer.SetMesh(mesh);
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i, ++frame) {
      eye.transform().SetEulerAngles({30.f + 0.01f * float(frame % 2), 0, 0});
      engine.RunFrame();
    }
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  };
  run(faceted, 5);
  run(unfaceted, 5);  // both programs built before the measure
  double facetedMs = 0, unfacetedMs = 0;
  constexpr int kTurn = 10;
  for (auto _ : state) {
    facetedMs += run(faceted, kTurn);
    unfacetedMs += run(unfaceted, kTurn);
  }
  double frames = double(state.iterations()) * kTurn;
  state.counters["flat_ms"] = facetedMs / frames;
  state.counters["per_pixel_ms"] = unfacetedMs / frames;
  state.counters["ratio"] = facetedMs / unfacetedMs;
}
BENCHMARK(BM_WindowedFloorFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
