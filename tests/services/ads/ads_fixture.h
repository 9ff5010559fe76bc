// The ads service over the real adapter and the simulated ad network, with a remote configuration
// the test sets and an analytics dispatch that records what it is given.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/test_engine.h"
#include "core/mono_events_broadcaster.h"
#include "persistence/data_container.h"
#include "platform/engine/scene_object.h"
#include "platform/sdk/ad_mediation/ad_mediation.h"
#include "platform/sdk/analytics/attribution.h"
#include "services/ads/ads_service.h"
#include "services/ads/mediation_ads_adapter.h"
#include "services/analytics/events.h"
#include "services/analytics/game_analytics.h"
#include "services/remote_config/fake_remote_config_provider.h"

namespace palvex::testing {

// "event placement" or "event placement fail_reason", one per tracked event.
class RecordingAnalytics : public IAnalyticsService, public IEventDelivery {
 public:
  void Init() override {}
  void SetInsertId(const std::string&, const std::string&) override {}
  bool WasDelivered(const std::string&) const override { return true; }
  void Track(const std::string& eventName, const ParametersPtr& parameters) override {
    std::string line = eventName;
    for (const char* key : {Parameters::Placement, Parameters::FailReason}) {
      if (const AnalyticsValue* value = parameters ? parameters->Find(key) : nullptr) line += " " + std::get<std::string>(*value);
    }
    events.push_back(line);
  }
  std::vector<std::string> events;
};

class AdsTest : public ::testing::Test {
 protected:
  AdsTest() {
    settings.interstitialLoadSeconds = 1;
    settings.rewardedLoadSeconds = 1;
    settings.adSeconds = 2;
    settings.randomSeed = 3;
    provider.held = {{"ad_rewarded_placements", R"({"value":["revive","victory_x3"]})"},
                     {"ad_inter_placements", R"({"value":["win_screen","fail_screen"]})"},
                     {"ad_interstitial_mintime", 0},
                     {"ad_inter_timeout", 0},
                     {"ad_reward_timeout", 0}};
    provider.fetchSucceeds = false;
    config.requeryAttemptsCount = 0;
  }
  // Builds the service once the test has set the values; the network starts loading now.
  AdsService& Start() {
    config.Construct(provider);
    ads = std::make_unique<AdsService>(adapter, config, gameAnalytics);
    ads->Initialize();
    return *ads;
  }
  // Runs frames until the task ends or `seconds` have passed.
  void RunUntil(const pv::Task<bool>& task, double seconds = 10) {
    double end = engine->time().unscaledTime + seconds;
    while (!task.IsCompleted() && engine->time().unscaledTime < end) engine.Frames();
  }

  pv::testing::TestEngine engine;
  pv::sdk::AdMediationSettings settings;
  pv::sdk::AdMediation network{engine.engine(), settings};
  MonoEventsBroadcaster& broadcaster = engine->CreateObject("MonoEventsBroadcaster").AddComponent<MonoEventsBroadcaster>();
  MediationAdsAdapter adapter{"0a0a0a0a", "1b1b1b1b", network, broadcaster};
  FakeRemoteConfigProvider provider;
  GameRemoteConfig config;
  RecordingAnalytics analytics;
  DataContainer data{engine.dataDir()};
  pv::sdk::Attribution attribution{engine->prefs(), engine.dataDir() / "attribution.jsonl"};
  GameAnalytics gameAnalytics{analytics, analytics, data, attribution};
  std::unique_ptr<AdsService> ads;
};

}  // namespace palvex::testing
