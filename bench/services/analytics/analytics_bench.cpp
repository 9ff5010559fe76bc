// Analytics dispatch: the main thread's cost of one event to all five backends, and a sustained
// run of 10,000 events a second for 10 s, a frame every millisecond, into a local events collector
// (none may be lost, and no Track call may hold the main thread for a millisecond).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/sdk/http/local_http_server.h"
#include "platform/tasks/scheduler.h"
#include "services/analytics/analytics_networks.h"
#include "services/analytics/analytics_service.h"

namespace palvex {
namespace {

using Clock = std::chrono::steady_clock;

// The five backends over their stand-ins, every SDK up, in a fresh data directory.
struct Dispatch {
  explicit Dispatch(const std::string& collectorUrl) : collectorUrl(collectorUrl) {
    pv::log::SetStderrEnabled(false);
    pv::tasks::Attach(engine);
    service.Init();
    cloud.Initialize();
    for (int i = 0; i < 500 && !(cloud.IsCloudInitialized() && socialSdk.IsInitialized()); ++i) {
      engine.RunFrame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!cloud.IsCloudInitialized() || !socialSdk.IsInitialized()) throw std::runtime_error("the SDKs did not start");
  }
  ~Dispatch() {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  static std::filesystem::path NewFolder() {
    auto folder = std::filesystem::temp_directory_path() /
                  ("palvex_bench_analytics_" + std::to_string(Clock::now().time_since_epoch().count()));
    std::filesystem::create_directories(folder);
    return folder;
  }

  std::string collectorUrl;
  std::filesystem::path folder = NewFolder();
  pv::Engine engine{{.headless = true, .dataDirectory = folder}};
  DataContainer saves{folder / "Saves"};
  pv::sdk::CloudSdkSettings cloudSettings;
  pv::sdk::SocialSdkSettings socialSettings;
  pv::sdk::ProductAnalyticsSettings productSettings;
  pv::sdk::AppMetricsSettings metricsSettings;
  pv::sdk::AttributionSettings attributionSettings;
  bool settingsReady = [this] {
    cloudSettings.dependencyCheckMs = 0;
    socialSettings.initDelayMs = 0;
    productSettings.releaseUrl = collectorUrl;
    productSettings.apiKeyAndroid = "00000000-0000-4000-8000-000000000001";
    productSettings.maxQueuedEvents = 200000;
    metricsSettings.apiKey = "key";
    attributionSettings.devKey = "key";
    return true;
  }();
  pv::sdk::CloudSdk cloudSdk{cloudSettings, folder / "cloud.jsonl"};
  pv::sdk::SocialSdk socialSdk{socialSettings, folder / "social.jsonl"};
  pv::sdk::ProductAnalyticsClient productClient{engine, productSettings, folder};
  pv::sdk::AppMetrics metrics{folder / "app_metrics.jsonl"};
  pv::sdk::Attribution attribution{engine.prefs(), folder / "attribution.jsonl"};
  CloudService cloud{cloudSdk};
  ProductAnalyticsNetwork product{productClient, productSettings};
  MetricsAnalyticsNetwork metricsNetwork{metrics, metricsSettings};
  AttributionAnalyticsNetwork attributionNetwork{attribution, attributionSettings};
  SocialAnalyticsNetwork social{socialSdk};
  PrimaryAnalyticsNetwork primary{cloud};
  CommonParametersProvider common{saves};
  AnalyticsService service{{&product, &metricsNetwork, &attributionNetwork, &social, &primary}, common};
};

// A gameplay event as the game sends it: the four default parameters and one of its own.
ParametersPtr GameplayEvent(int i) {
  return MakeParameters({{"level_number", std::int32_t(i % 100)},
                         {"level_id", std::string("sorting")},
                         {"event_timestamp", std::int64_t(0)},
                         {"coins", std::int32_t(1250)},
                         {"popup_name", std::string("victory_x3")}});
}

// Track alone (the map is made once: Track only restamps it, the backends copy what they keep).
void BM_TrackToAllFiveBackends(benchmark::State& state) {
  Dispatch dispatch("");
  ParametersPtr event = GameplayEvent(1);
  for (auto _ : state) dispatch.service.Track("offer_show_popup", event);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TrackToAllFiveBackends)->Iterations(200000)->Unit(benchmark::kMicrosecond);

// As a producer sends it: a new map per event, then Track.
void BM_MakeAndTrackToAllFiveBackends(benchmark::State& state) {
  Dispatch dispatch("");
  int i = 0;
  for (auto _ : state) dispatch.service.Track("offer_show_popup", GameplayEvent(i++));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MakeAndTrackToAllFiveBackends)->Iterations(200000)->Unit(benchmark::kMicrosecond);

// What a frame with `range(0)` events costs the main thread at its end: the product client makes
// them into text and appends them to its queue file (the collector is never reached).
void BM_EndOfFrameQueueAppend(benchmark::State& state) {
  Dispatch dispatch("http://127.0.0.1:9/events");
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < state.range(0); ++i) dispatch.service.Track("game_start_level", GameplayEvent(i));
    state.ResumeTiming();
    dispatch.productClient.WriteQueue();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EndOfFrameQueueAppend)->Arg(1)->Arg(10)->Iterations(5000)->Unit(benchmark::kMicrosecond);

// 10,000 events a second, in ticks of 10 events a millisecond, for 10 s, into a local collector.
void BM_SustainedToLocalCollector(benchmark::State& state) {
  for (auto _ : state) {
    std::atomic<std::int64_t> received = 0;
    pv::testing::LocalHttpServer collector([&](const pv::testing::LocalHttpServer::Request& request) {
      received += std::int64_t(nlohmann::json::parse(request.body)["events"].size());
      return pv::testing::LocalHttpServer::Answer{};
    });
    Dispatch dispatch(collector.Url());
    constexpr int kSeconds = 10, kPerTick = 10;
    double worstTrackMs = 0, worstTickMs = 0;
    std::vector<double> trackMs;
    trackMs.reserve(kSeconds * 1000 * kPerTick);
    int sent = 0;
    Clock::time_point start = Clock::now();
    for (int tick = 0; tick < kSeconds * 1000; ++tick) {
      std::this_thread::sleep_until(start + std::chrono::milliseconds(tick));
      Clock::time_point tickStart = Clock::now();
      for (int k = 0; k < kPerTick; ++k) {
        Clock::time_point before = Clock::now();
        dispatch.service.Track("game_start_level", GameplayEvent(sent++));
        trackMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - before).count());
        worstTrackMs = std::max(worstTrackMs, trackMs.back());
      }
      dispatch.engine.RunFrame();  // the frame's events go to the queue file at its end
      worstTickMs = std::max(worstTickMs, std::chrono::duration<double, std::milli>(Clock::now() - tickStart).count());
    }
    double runSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    Clock::time_point giveUp = Clock::now() + std::chrono::seconds(60);
    while (!dispatch.productClient.idle() && Clock::now() < giveUp) {
      dispatch.engine.RunFrame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    bool allSent = dispatch.productClient.idle();
    state.counters["events"] = sent;
    state.counters["run_s"] = runSeconds;
    state.counters["collected"] = double(received.load() - 1);  // without the session start
    state.counters["lost"] = double(sent - (received.load() - 1));
    state.counters["dropped"] = double(dispatch.productClient.droppedCount());
    state.counters["worst_track_ms"] = worstTrackMs;
    std::sort(trackMs.begin(), trackMs.end());
    state.counters["p99.9_track_ms"] = trackMs[trackMs.size() * 999 / 1000];
    state.counters["tracks_over_1ms"] = double(trackMs.end() - std::upper_bound(trackMs.begin(), trackMs.end(), 1.0));
    state.counters["worst_tick_ms"] = worstTickMs;
    if (!allSent) state.SkipWithError("the collector did not get every event within a minute");
  }
}
BENCHMARK(BM_SustainedToLocalCollector)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace palvex
