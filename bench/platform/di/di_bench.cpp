// Container costs: resolving a made single, building a scope of 50 bindings, firing a signal.
#include <benchmark/benchmark.h>

#include <utility>

#include "platform/di/container.h"
#include "platform/di/signal_bus.h"

namespace {

using pv::di::Ctor;
using pv::di::DiContainer;

// Service N depends on service N-1, as a chain of real constructor injections.
template <int N>
struct Service : pv::di::IInitializable {
  using Inject = Ctor<Service<N - 1>&>;
  // Inject above names this constructor's parameter for the container. The reference is kept, so
  // the previous service must outlive this one.
  explicit Service(Service<N - 1>& previous) : previous(previous) {}
  void Initialize() override { benchmark::DoNotOptimize(this); }
  Service<N - 1>& previous;
};
// Ends the chain: it depends on nothing and has no Initialize, which is why 50 services give 49
// initialisations.
template <>
struct Service<0> {};

// Ns runs from 0 to 48, so the fold binds Service<1> to Service<49> on top of Service<0>.
// Service<0> is not marked NonLazy, but is made anyway because Service<1> needs it.
template <int... Ns>
void BindAll(DiContainer& scope, std::integer_sequence<int, Ns...>) {
  scope.Bind<Service<0>>().AsSingle();
  (scope.Bind<Service<Ns + 1>>().ToInterfacesAndSelf().AsSingle().NonLazy(), ...);
}
void Bind50(DiContainer& scope) { BindAll(scope, std::make_integer_sequence<int, 49>{}); }

void ResolveSingle(benchmark::State& state) {
  DiContainer scope("bench");
  Bind50(scope);
  scope.Build();
  // Build has already made every service, so this times finding an existing one, halfway along the
  // chain.
  for (auto _ : state) benchmark::DoNotOptimize(&scope.Resolve<Service<25>>());
}
BENCHMARK(ResolveSingle);

void ResolveSingleFromAChildScope(benchmark::State& state) {
  DiContainer project("project");
  Bind50(project);
  project.Build();
  // The child has no bindings of its own, so the lookup has to go on to the parent, which is
  // declared first and so outlives it.
  DiContainer child("child", &project);
  child.Build();
  for (auto _ : state) benchmark::DoNotOptimize(&child.Resolve<Service<25>>());
}
BENCHMARK(ResolveSingleFromAChildScope);

// Binding, building (all 50 made, 49 initialised) and ending a scope.
void BuildScopeOf50Bindings(benchmark::State& state) {
  for (auto _ : state) {
    DiContainer scope("bench");
    Bind50(scope);
    scope.Build();
  }
}
BENCHMARK(BuildScopeOf50Bindings)->Unit(benchmark::kMicrosecond);

struct MiniGameStartSignal {
  int LevelNumber;
};

void FireToTenSubscribers(benchmark::State& state) {
  pv::di::SignalBus bus;
  bus.Declare<MiniGameStartSignal>();
  int sum = 0;
  // Each subscriber adds the level number, so one Fire of level 1 raises sum by 10.
  for (int i = 0; i < 10; ++i) bus.Subscribe<MiniGameStartSignal>([&sum](const auto& s) { sum += s.LevelNumber; });
  for (auto _ : state) bus.Fire(MiniGameStartSignal{1});
  benchmark::DoNotOptimize(sum);
}
BENCHMARK(FireToTenSubscribers);

}  // namespace
