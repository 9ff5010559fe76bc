// Cost of a frame with many running tweens: transform tweens on separate objects, and value tweens.
#include <benchmark/benchmark.h>

#include "common/test_engine.h"
#include "platform/engine/scene_object.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/property_tweens.h"

namespace {

void BM_FrameWithRunningTransformTweens(benchmark::State& state) {
  pv::testing::TestEngine engine;
  // Each box moves to its own target, with x equal to its index, and the -1 loop count keeps the
  // tweens running so that none finishes while frames are timed. With 0 boxes the benchmark times
  // a bare frame, the baseline for the 1,000.
  for (int i = 0; i < state.range(0); ++i) {
    pv::Transform& t = engine->CreateObject("Box").transform();
    pv::tween::LocalPosition(t, {float(i), 1, 0}, 2).Looped(-1, pv::tween::LoopMode::Yoyo);
  }
  engine.Frames(2);
  for (auto _ : state) engine->RunFrame();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithRunningTransformTweens)->Arg(0)->Arg(1'000);

void BM_FrameWithRunningValueTweens(benchmark::State& state) {
  pv::testing::TestEngine engine;
  std::vector<float> values(size_t(state.range(0)));
  // The vector has its full size before this loop because both lambdas keep a reference to their
  // element; resizing it while the tweens run would leave them dangling.
  for (float& v : values) {
    pv::tween::Property([&v] { return v; }, [&v](float x) { v = x; }, 1.f, 2).Looped(-1).Eased(pv::tween::Ease::InOutCubic);
  }
  engine.Frames(2);
  for (auto _ : state) engine->RunFrame();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithRunningValueTweens)->Arg(1'000);

}  // namespace
