// The ads service's availability checks, which the result windows call while they are shown: an
// interstitial placement that may show (every rule passes) and one that is not listed, with the
// game's lists and with lists ten times as long.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "persistence/data_container.h"
#include "platform/engine/engine.h"
#include "platform/sdk/analytics/attribution.h"
#include "services/ads/ads_service.h"
#include "services/analytics/game_analytics.h"
#include "services/remote_config/game_remote_config.h"

namespace {

using namespace palvex;

// Implements both interfaces that GameAnalytics takes, so one object is passed for both arguments.
// Events are dropped, and every insert id counts as delivered.
class NoAnalytics : public IAnalyticsService, public IEventDelivery {
 public:
  void Init() override {}
  void Track(const std::string&, const ParametersPtr&) override {}
  void SetInsertId(const std::string&, const std::string&) override {}
  bool WasDelivered(const std::string&) const override { return true; }
};

// Both ad formats report ready at all times, so the adapter is never what makes an availability
// check fail.
class NoAds : public IAdsAdapter {
 public:
  void Initialize() override {}
  bool IsInterstitialReady() const override { return true; }
  bool IsRewardedAvailable() const override { return true; }
  void ShowInterstitial() override {}
  void ShowRewarded() override {}
  void LoadInterstitial() override {}
  void HideBanner() override {}
  void DestroyBanner() override {}
  void ShowBanner() override {}
  void LoadBanner(AdBannerSize, AdBannerPosition) override {}
};

// Config provider over a JSON object held in memory; the fetch task yields false and leaves the
// held values as they are.
class Values : public IRemoteConfigProvider {
 public:
  explicit Values(nlohmann::json held) : held_(std::move(held)) {}
  pv::Task<bool> FetchFromServerAsync() override { return pv::FromResult(false); }
  std::optional<RemoteValue> GetValue(std::string_view key, RemoteValueType type) override {
    // Throws for a key that is not held, so HasKey has to come first for a key that may be absent.
    // A held value of another type than the one asked for gives nullopt instead.
    const nlohmann::json& value = held_.at(key);
    if (type == RemoteValueType::String && value.is_string()) return value.get<std::string>();
    if (type == RemoteValueType::Int32 && value.is_number_integer()) return value.get<std::int32_t>();
    return std::nullopt;
  }
  bool HasKey(std::string_view key) override { return held_.contains(key); }

 private:
  nlohmann::json held_;
};

// Extra names go in at the front, so win_screen stays last however long the list is: extra = 2
// gives placement_1, placement_0, fail_screen, win_screen. The result is JSON text, because
// GetValue hands out the String type only for a JSON string.
std::string PlacementList(int extra) {
  nlohmann::json names = {"fail_screen", "win_screen"};
  for (int i = 0; i < extra; ++i) names.insert(names.begin(), "placement_" + std::to_string(i));
  return nlohmann::json{{"value", names}}.dump();
}

void InterstitialAvailable(benchmark::State& state, const char* placement) {
  // The process id keeps runs at the same time in separate folders. The inner block destroys the
  // engine and everything using the folder before remove_all deletes it.
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("palvex-bench-ads-" + std::to_string(::getpid()));
  {
    pv::EngineConfig config;
    config.dataDirectory = dir;
    pv::Engine engine(config);
    Values values({{"ad_inter_placements", PlacementList(int(state.range(0)))},
                   {"ad_interstitial_mintime", 0}, {"ad_inter_timeout", 0}, {"ad_reward_timeout", 0}});
    GameRemoteConfig remote;
    remote.requeryAttemptsCount = 0;
    remote.Construct(values);
    NoAnalytics analytics;
    DataContainer data(dir);
    pv::sdk::Attribution attribution(engine.prefs(), dir / "attribution.jsonl");
    GameAnalytics gameAnalytics(analytics, analytics, data, attribution);
    NoAds adapter;
    AdsService ads(adapter, remote, gameAnalytics);
    ads.Initialize();
    // Made once outside the loop, so measuring the name's length is not timed.
    std::string_view name = placement;
    for (auto _ : state) benchmark::DoNotOptimize(ads.InterstitialAvailable(name));
  }
  std::filesystem::remove_all(dir);
}

// The argument is the number of extra names: 0 leaves the two fixed ones, 18 makes 20.
BENCHMARK_CAPTURE(InterstitialAvailable, Shows, "win_screen")->Arg(0)->Arg(18);
BENCHMARK_CAPTURE(InterstitialAvailable, NotListed, "revive")->Arg(0)->Arg(18);

}  // namespace
