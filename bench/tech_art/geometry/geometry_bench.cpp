// Triangulation of polygon rings: a convex ring (one pass clips every ear) and a comb whose gaps are
// reflex corners (many passes, each over a shorter ring), by vertex count; and the brute-force
// hull of a few dozen points.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "tech_art/geometry/convexer.h"
#include "tech_art/geometry/triangulator.h"

namespace {

using palvex::tech_art::Triangulator;
using pv::Vec3;

// Clockwise seen with y up, the winding whose convex corners have Orientation +1.
std::vector<Vec3> ConvexRing(int n) {
  std::vector<Vec3> ring;
  for (int i = 0; i < n; ++i) {
    const float angle = -2 * 3.14159265f * float(i) / float(n);
    ring.push_back({std::cos(angle), std::sin(angle), 0});
  }
  return ring;
}

std::vector<Vec3> Comb(int n) {
  std::vector<Vec3> ring{{0, 0, 0}};
  const int teeth = (n - 2) / 2;
  for (int i = 0; i < teeth; ++i) {
    ring.push_back({float(2 * i), 1, 0});
    ring.push_back({float(2 * i) + 1, 2, 0});
  }
  ring.push_back({float(2 * teeth), 0, 0});
  return ring;
}

template <std::vector<Vec3> (*Make)(int)>
void BM_Triangulate(benchmark::State& state) {
  const std::vector<Vec3> ring = Make(int(state.range(0)));
  size_t triangles = 0;
  for (auto _ : state) {
    auto tris = Triangulator::Execute(ring);
    triangles = tris.size() / 3;
    benchmark::DoNotOptimize(tris.data());
  }
  state.counters["triangles"] = double(triangles);
  state.SetItemsProcessed(state.iterations() * std::int64_t(ring.size()));
}
BENCHMARK_TEMPLATE(BM_Triangulate, ConvexRing)->Arg(16)->Arg(256)->Arg(2048)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_Triangulate, Comb)->Arg(16)->Arg(256)->Arg(2048)->Unit(benchmark::kMicrosecond);

void BM_Hull(benchmark::State& state) {
  std::vector<Vec3> points;
  for (int i = 0; i < state.range(0); ++i) {
    const float t = float(i) * 2.39996f;  // a golden-angle spiral over a sphere
    const float y = 1 - 2 * (float(i) + 0.5f) / float(state.range(0));
    const float r = std::sqrt(1 - y * y);
    points.push_back({r * std::cos(t), y, r * std::sin(t)});
  }
  for (auto _ : state) benchmark::DoNotOptimize(palvex::tech_art::Convexer::Execute(points));
}
BENCHMARK(BM_Hull)->Arg(8)->Arg(24)->Arg(48)->Unit(benchmark::kMillisecond);

}  // namespace
