// Cost of the bare frame loop, and of a frame with many updating components.
#include <benchmark/benchmark.h>

#include "common/test_engine.h"
#include "platform/engine/scene_object.h"

namespace {

// The baseline to hold the other frame figures against: this benchmark adds no objects to the
// engine.
void BM_EmptyHeadlessFrame(benchmark::State& state) {
  pv::testing::TestEngine engine;
  for (auto _ : state) engine->RunFrame();
}
BENCHMARK(BM_EmptyHeadlessFrame);

class Spinner : public pv::Component {
 protected:
  // Turns by a fixed step that ignores frame time, so every frame does the same work.
  void Update() override { transform().Rotate({0, 1, 0}); }
};

void BM_FrameWithUpdatingComponents(benchmark::State& state) {
  pv::testing::TestEngine engine;
  for (int i = 0; i < state.range(0); ++i) engine->CreateObject("Spinner").AddComponent<Spinner>();
  for (auto _ : state) engine->RunFrame();
  // Counts one item per component update, so the rates for 100 and 1000 components can be compared
  // directly.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithUpdatingComponents)->Arg(100)->Arg(1000);

void BM_WorldPositionOfDeepChild(benchmark::State& state) {
  pv::testing::TestEngine engine;
  pv::Transform* parent = &engine->CreateObject("Root").transform();
  // Each new child becomes the next one's parent, leaving parent at the deepest of eight levels
  // below Root.
  for (int depth = 0; depth < 8; ++depth) parent = &engine->scenes().activeScene().CreateObject("Child", parent).transform();
  pv::Transform& root = parent->root();
  float x = 0;
  for (auto _ : state) {
    // Moving the root each time changes the world position of the whole chain, so the read below
    // cannot be answered with the previous result.
    root.SetLocalPosition({x += 1, 0, 0});
    benchmark::DoNotOptimize(parent->position());
  }
}
BENCHMARK(BM_WorldPositionOfDeepChild);

}  // namespace
