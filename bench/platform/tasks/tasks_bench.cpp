// Cost of a frame while many delays and routines wait and none is due, and of resuming routines
// every frame.
#include <benchmark/benchmark.h>

#include "common/test_engine.h"
#include "platform/engine/scene_object.h"
#include "platform/tasks/routine.h"
#include "platform/tasks/scheduler.h"
#include "platform/tasks/waits.h"

namespace {

class Host : public pv::Component {};

pv::Task<void> LongDelay() { co_await pv::Delay(1'000'000'000); }

pv::Routine LongWait() {
  while (true) co_await pv::GameDelay(1e9);
}

pv::Routine EveryFrame(int& steps) {
  while (true) {
    ++steps;
    co_await pv::NextFrame();
  }
}

// Half the waits are task delays in real time, half routines waiting in game time, spread over
// 100 components.
void BM_FrameWithPendingDelaysAndRoutines(benchmark::State& state) {
  pv::testing::TestEngine engine;
  pv::tasks::Attach(engine.engine());
  std::vector<Host*> hosts;
  for (int i = 0; i < 100; ++i) hosts.push_back(&engine->CreateObject("Host").AddComponent<Host>());
  auto count = int(state.range(0));
  for (int i = 0; i < count / 2; ++i) {
    LongDelay();
    pv::StartRoutine(*hosts[size_t(i % 100)], LongWait());
  }
  engine.Frames(2);
  for (auto _ : state) engine->RunFrame();
  state.counters["pending"] = double(pv::tasks::Current().pendingWaits());
}
BENCHMARK(BM_FrameWithPendingDelaysAndRoutines)->Arg(0)->Arg(10'000);

void BM_FrameResumingRoutines(benchmark::State& state) {
  pv::testing::TestEngine engine;
  Host& host = engine->CreateObject("Host").AddComponent<Host>();
  int steps = 0;
  for (int i = 0; i < state.range(0); ++i) pv::StartRoutine(host, EveryFrame(steps));
  for (auto _ : state) engine->RunFrame();
  state.SetItemsProcessed(steps);
}
BENCHMARK(BM_FrameResumingRoutines)->Arg(1'000);

}  // namespace
