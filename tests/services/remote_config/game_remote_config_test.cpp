/*
 * Checks how a GameRemoteConfig fills its fields: first from the values its provider holds, then
 * from a server fetch that succeeded. A test puts JSON into the fake's `held` and `server`, sets
 * `requeryAttemptsCount`, and only then calls Construct, which fills from `held` and starts
 * fetching. Tests of the pauses move the engine's clock themselves and read the result from
 * `fetchTimes`. The conversion table calls ToRemoteValue directly, without a config.
 */
#include "services/remote_config/game_remote_config.h"
#include "services/remote_config/remote_value_conversion.h"

#include <gtest/gtest.h>

#include "common/test_engine.h"
#include "platform/engine/log.h"
#include "services/remote_config/fake_remote_config_provider.h"

namespace palvex {
namespace {

using nlohmann::json;
using pv::LogCapture;
using pv::LogLevel;
using testing::FakeRemoteConfigProvider;

class GameRemoteConfigTest : public ::testing::Test {
 protected:
  // Declared first, so the engine is there before the provider and the config and goes after both;
  // the fake reads its clock in each fetch.
  pv::testing::TestEngine engine;
  // Has to outlive `config`, which goes on using it after Construct: a later FetchFromServerAsync
  // is given no provider.
  FakeRemoteConfigProvider provider;
  GameRemoteConfig config;
};

TEST_F(GameRemoteConfigTest, FillsFromHeldValuesThenFromTheServer) {
  provider.held = {{"ad_inter_timeout", 10}, {"minimal_app_version", "1.1"}};
  provider.server = {{"ad_inter_timeout", 20}, {"ad_rewarded_enabled", false},
                     {"ad_rewarded_placements", R"({"value":["revive"]})"}};
  provider.fetchSucceeds = false;
  config.requeryAttemptsCount = 1;
  std::vector<bool> fills;
  config.Construct(provider);
  // Added after the held fill, so it is called at once with false; the fetch below adds true,
  // which gives the two entries of `fills`.
  config.AddOnUpdated([&](bool fromServer) { fills.push_back(fromServer); });

  EXPECT_EQ(config.interTimeoutAfterInter, 10);
  EXPECT_EQ(config.minimalAppVersion, "1.1");
  EXPECT_EQ(config.interTimeoutAfterReward, 60) << "a key the provider does not know keeps the default";
  EXPECT_TRUE(config.remoteSetupData().isUpdateFinished);
  EXPECT_FALSE(config.remoteSetupData().fromServer);

  provider.fetchSucceeds = true;
  // The fake replaces `held` as a whole, so the provider no longer knows `minimal_app_version`
  // after this fetch. The timeout goes from 10 to 20 while the version stays at 1.1.
  config.FetchFromServerAsync(0);
  EXPECT_EQ(config.interTimeoutAfterInter, 20);
  EXPECT_FALSE(config.rewardedEnabled);
  EXPECT_EQ(config.minimalAppVersion, "1.1") << "a key missing on the server leaves its field alone";
  EXPECT_TRUE(config.RewardedPlacements().HasPlacement("revive"));
  EXPECT_TRUE(config.remoteSetupData().fromServer);
  EXPECT_EQ(fills, (std::vector<bool>{false, true}));
}

TEST_F(GameRemoteConfigTest, KeyTableFollowsDeclarationOrder) {
  config.Construct(provider);
  std::vector<std::string> keys;
  for (const RemotePropertyMeta& meta : config.propertyMetas()) keys.push_back(meta.name);
  EXPECT_EQ(keys, (std::vector<std::string>{"minimal_app_version", "ad_inter_timeout", "ad_reward_timeout",
                                            "ad_interstitial_mintime", "ad_inter_placements", "ad_interstitial_minlevel",
                                            "ad_inter_enabled", "ad_rewarded_placements", "ad_rewarded_enabled",
                                            "ad_banner_placements", "ad_banner_minlevel", "ad_banner_enabled"}));
  EXPECT_EQ(config.propertyMetas()[1].type(), RemoteValueType::Int32);
  EXPECT_EQ(config.propertyMetas()[6].type(), RemoteValueType::Bool);
}

TEST_F(GameRemoteConfigTest, RemoteValuesOfTheWrongTypeLeaveTheFieldAsItWas) {
  struct Case {
    const char* key;
    json value;
  };
  // 1.5 has a fraction and 5000000000 is above the Int32 maximum of 2147483647; neither is cut to
  // fit. Null is a key the fake does hold, so it reaches the conversion instead of counting as
  // missing.
  const Case cases[] = {
      {"ad_inter_timeout", "soon"}, {"ad_inter_timeout", 1.5},       {"ad_inter_timeout", 5000000000LL},
      {"ad_inter_timeout", true},   {"ad_inter_enabled", "yes"},     {"ad_inter_enabled", 1},
      {"ad_inter_enabled", nullptr}, {"ad_banner_minlevel", json::array({1})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + c.value.dump());
    FakeRemoteConfigProvider bad;
    bad.held = {{c.key, c.value}, {"ad_reward_timeout", 7}};
    bad.fetchSucceeds = false;
    GameRemoteConfig fresh;
    fresh.requeryAttemptsCount = 0;
    LogCapture log;
    fresh.Construct(bad);
    EXPECT_EQ(fresh.interTimeoutAfterInter, 60);
    EXPECT_TRUE(fresh.interEnabled);
    EXPECT_EQ(fresh.bannerMinLevel, 0);
    EXPECT_EQ(fresh.interTimeoutAfterReward, 7) << "the other fields still update";
    EXPECT_EQ(log.Count(LogLevel::Warning, c.key), 1);
  }
}

// A value past a limit gives nothing, not a clamped or infinite number. 2147483648 is one above
// the Int32 maximum, while -2147483648 is the minimum itself and is taken; 9223372036854775808 is
// 2^63, one above the Int64 maximum. 1e39 fits a double but not a float, which ends near 3.4e38.
TEST(RemoteValueConversion, NumbersOutOfTheFieldsRangeAreRefused) {
  struct Case {
    json value;
    RemoteValueType type;
    std::optional<RemoteValue> expected;
  } cases[] = {
      {3.5, RemoteValueType::Float, RemoteValue(3.5f)},
      {1e39, RemoteValueType::Float, std::nullopt},
      {"-1e39", RemoteValueType::Float, std::nullopt},
      {"1e400", RemoteValueType::Double, std::nullopt},
      {"inf", RemoteValueType::Double, std::nullopt},
      {2147483648LL, RemoteValueType::Int32, std::nullopt},
      {-2147483648LL, RemoteValueType::Int32, RemoteValue(std::int32_t(-2147483648LL))},
      {"9223372036854775808", RemoteValueType::Int64, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ToRemoteValue(pv::sdk::ConfigValue(c.value), c.type), c.expected) << c.value.dump();
}

// The counterpart of the refused values: text that reads as a whole number or as false converts,
// 45.0 has no fraction to lose and becomes 45, and the number 2 becomes text for a string field.
TEST_F(GameRemoteConfigTest, ValuesThatConvertAreTaken) {
  provider.held = {{"ad_inter_timeout", "30"}, {"ad_reward_timeout", 45.0}, {"ad_inter_enabled", "false"},
                   {"minimal_app_version", 2}};
  config.requeryAttemptsCount = 0;
  config.Construct(provider);
  EXPECT_EQ(config.interTimeoutAfterInter, 30);
  EXPECT_EQ(config.interTimeoutAfterReward, 45);
  EXPECT_FALSE(config.interEnabled);
  EXPECT_EQ(config.minimalAppVersion, "2");
}

// One entry of the wrong type drops the whole list: "revive" next to 3 gives nothing, not just
// "revive". The first count shows that nothing else logs an error, the second that the one error
// names the field.
TEST_F(GameRemoteConfigTest, BadPlacementTextsGiveAnEmptyListAndOneError) {
  for (const char* text : {"", "revive", R"(["revive"])", R"({"value":"revive"})", R"({"value":["revive",3]})", "{"}) {
    SCOPED_TRACE(text);
    FakeRemoteConfigProvider bad;
    bad.held = {{"ad_inter_placements", text}};
    GameRemoteConfig fresh;
    fresh.requeryAttemptsCount = 0;
    LogCapture log;
    fresh.Construct(bad);
    EXPECT_TRUE(fresh.InterPlacements().value.empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "interPlacements"), 1);
  }
}

// The fill and this check are separate: a version such as "1" is taken into the field like other
// text, and ValueProblems reports it afterwards. The version comes last here although its key is
// first in the key table.
TEST_F(GameRemoteConfigTest, ContentCheckNamesEveryBadValue) {
  EXPECT_TRUE(config.ValueProblems().empty()) << "the code's defaults are valid";
  provider.held = {{"ad_inter_placements", "revive"}, {"ad_banner_placements", R"({"value":[1]})"},
                   {"minimal_app_version", "1"}};
  config.requeryAttemptsCount = 0;
  LogCapture log;
  config.Construct(provider);
  std::vector<std::string> fields;
  for (const auto& [field, problem] : config.ValueProblems()) fields.push_back(field);
  EXPECT_EQ(fields, (std::vector<std::string>{"interPlacements", "bannerPlacements", "minimalAppVersion"}));
}

TEST_F(GameRemoteConfigTest, PlacementsMatchExactly) {
  provider.held = {{"ad_rewarded_placements", R"({"value":["revive","victory_x3"]})"}};
  config.Construct(provider);
  EXPECT_TRUE(config.RewardedPlacements().HasPlacement("revive"));
  EXPECT_TRUE(config.RewardedPlacements().HasPlacement("victory_x3"));
  EXPECT_FALSE(config.RewardedPlacements().HasPlacement("Revive"));
  EXPECT_FALSE(config.RewardedPlacements().HasPlacement("revive "));
  EXPECT_FALSE(config.RewardedPlacements().HasPlacement("victory"));
}

TEST_F(GameRemoteConfigTest, SubscriberAddedAfterTheFillIsCalledAtOnceWithEveryEarlierOne) {
  provider.fetchSucceeds = false;
  config.requeryAttemptsCount = 0;
  std::vector<std::string> calls;
  config.AddOnUpdated([&](bool fromServer) { calls.push_back("early " + std::to_string(fromServer)); });
  config.Construct(provider);
  ASSERT_EQ(calls, (std::vector<std::string>{"early 0"}));
  // Adding to a filled config fires the event for the whole list, so "early" is called a second
  // time with the same false; a subscriber has to bear repeated calls.
  pv::ConnectionId late = config.AddOnUpdated([&](bool fromServer) { calls.push_back("late " + std::to_string(fromServer)); });
  EXPECT_EQ(calls, (std::vector<std::string>{"early 0", "early 0", "late 0"}));
  config.RemoveOnUpdated(late);
  config.FireOnUpdatedEvent(true);
  EXPECT_EQ(calls.back(), "early 1");
}

TEST_F(GameRemoteConfigTest, InitializeRunsOnce) {
  config.requeryAttemptsCount = 5;
  provider.fetchSucceeds = false;
  // Offline, the failed fetch starts a pause; online it would be repeated at once, up to five
  // fetches, and the count could not show a second Initialize.
  engine->device().SetReachability(pv::NetworkReachability::NotReachable);
  config.Construct(provider);
  config.Initialize();
  EXPECT_EQ(provider.fetchTimes.size(), 1u);
}

// Offline, a failed fetch waits coefficient^attempt seconds (1 s, 2 s, 4 s, ...) and tries again
// right after the pause in which the network came back.
TEST(GameRemoteConfigBackOff, OfflinePausesDouble) {
  struct Case {
    double onlineAt;
    double nextFetchAt;
  };
  // Back at 0.5 s, the fetch waits for the end of the first pause at 1 s; back at 1.5 s, for 1 + 2
  // = 3 s; back at 4 s, for 1 + 2 + 4 = 7 s.
  for (Case c : {Case{0.5, 1}, Case{1.5, 3}, Case{4, 7}}) {
    SCOPED_TRACE(c.onlineAt);
    pv::testing::TestEngine run;
    run->device().SetReachability(pv::NetworkReachability::NotReachable);
    FakeRemoteConfigProvider offline;
    offline.fetchSucceeds = false;
    GameRemoteConfig fresh;
    fresh.requeryAttemptsCount = 10;
    fresh.Construct(offline);
    run.Seconds(c.onlineAt);
    run->device().SetReachability(pv::NetworkReachability::ViaCarrier);
    // The next fetch must succeed, or the online retries would add more entries than the two
    // expected.
    offline.fetchSucceeds = true;
    run.Seconds(8);
    ASSERT_EQ(offline.fetchTimes.size(), 2u);
    EXPECT_NEAR(offline.fetchTimes[1] - offline.fetchTimes[0], c.nextFetchAt, 0.05);
    EXPECT_TRUE(fresh.remoteSetupData().fromServer);
  }
}

TEST_F(GameRemoteConfigTest, OfflinePausesCountAgainstTheAttemptLimit) {
  engine->device().SetReachability(pv::NetworkReachability::NotReachable);
  provider.fetchSucceeds = false;
  config.requeryAttemptsCount = 3;
  config.Construct(provider);
  engine.Seconds(2.5);  // back during the second pause: the failed fetch and the two pauses used all three attempts
  engine->device().SetReachability(pv::NetworkReachability::ViaLocalArea);
  engine.Seconds(10);
  // With ten attempts, a return during the second pause leads to a fetch at 3 s; here the limit is
  // spent by then.
  EXPECT_EQ(provider.fetchTimes.size(), 1u);
  EXPECT_FALSE(config.remoteSetupData().fromServer);
}

TEST_F(GameRemoteConfigTest, OnlineFailuresRetryAtOnceUpToTheLimit) {
  provider.fetchSucceeds = false;
  config.requeryAttemptsCount = 4;
  config.Construct(provider);
  engine.Frames(3);
  EXPECT_EQ(provider.fetchTimes.size(), 4u);
  // Equal times show that no pause lies between the four fetches; the first one counts towards the
  // limit.
  EXPECT_EQ(provider.fetchTimes.front(), provider.fetchTimes.back());
}

TEST_F(GameRemoteConfigTest, CopiesTakeOnlyTheEditorValues) {
  provider.held = {{"ad_inter_timeout", 10}};
  config.interTimeoutAfterInter = 25;
  config.Construct(provider);
  GameRemoteConfig copy(config);
  // The copy takes the field as it is now, 10 from the provider and not the 25 set before
  // Construct, but not the state of the update.
  EXPECT_EQ(copy.interTimeoutAfterInter, 10);
  EXPECT_FALSE(copy.remoteSetupData().isUpdateFinished);
  int calls = 0;
  config.AddOnUpdated([&](bool) { ++calls; });
  copy.AddOnUpdated([&](bool) { ++calls; });
  EXPECT_EQ(calls, 1) << "the copy has its own subscribers and has not been filled";
}

}  // namespace
}  // namespace palvex
