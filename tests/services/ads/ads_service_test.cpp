/*
 * Plays ads on the simulated network and checks, for rewarded videos and interstitials, the result
 * the caller gets and the analytics events sent on the way. The fixture sets 1 s to load an ad and
 * 2 s to play it, so tests wait 1.1 s for a load and about 2.2 s for the end of a show. A show
 * goes from the service through the adapter to the network, and its callbacks come back as adapter
 * events, some of which the tests raise by hand. Start() hands over the remote configuration, so
 * values are changed before it.
 */
#include "services/ads/ads_service.h"

#include <gtest/gtest.h>

#include "platform/engine/log.h"
#include "services/ads/ads_available_service.h"
#include "services/ads/ads_fixture.h"

namespace palvex {
namespace {

using pv::sdk::AdOutcome;
using testing::AdsTest;
using Strings = std::vector<std::string>;

TEST_F(AdsTest, RewardedVideoWatchedToTheEndGrantsTheRewardASecondAfterTheClose) {
  AdsService& service = Start();
  engine.Seconds(1.1);
  ASSERT_TRUE(network.IsRewardedVideoAvailable());
  pv::Task<bool> shown = service.ShowRewardedAwaitable("revive");
  engine.Seconds(2.2);
  EXPECT_FALSE(network.showing());
  EXPECT_FALSE(shown.IsCompleted()) << "the result waits for a late reward";
  // Makes about 1.2 s since the close, past the one-second wait for a late reward.
  engine.Seconds(1.0);
  ASSERT_TRUE(shown.IsCompleted());
  EXPECT_TRUE(shown.Result());
  EXPECT_EQ(analytics.events, (Strings{"ad_rewarded_start revive", "ad_rewarded_show revive"}));
}

TEST_F(AdsTest, RewardedOutcomes) {
  struct Case {
    AdOutcome outcome;
    bool result;
    Strings events;
  };
  // The start event goes out when a video is ready, even if it then fails to show. The show event
  // needs the reward, so a video closed early leaves a start alone, with neither show nor fail.
  const Case cases[] = {
      {AdOutcome::Watched, true, {"ad_rewarded_start victory_x3", "ad_rewarded_show victory_x3"}},
      {AdOutcome::RewardAfterClose, true, {"ad_rewarded_start victory_x3", "ad_rewarded_show victory_x3"}},
      {AdOutcome::ClosedEarly, false, {"ad_rewarded_start victory_x3"}},
      {AdOutcome::ShowFailed, false,
       {"ad_rewarded_start victory_x3", "ad_rewarded_fail victory_x3 1022 : Ad failed to show"}},
  };
  // One service serves all cases, so each also shows that the one before left nothing stuck; the
  // 1.1 s in the loop lets the next video load.
  AdsService& service = Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.outcome));
    analytics.events.clear();
    engine.Seconds(1.1);
    ASSERT_TRUE(network.IsRewardedVideoAvailable());
    network.SetNextOutcome(c.outcome);
    pv::LogCapture log;
    pv::Task<bool> shown = service.ShowRewardedAwaitable("victory_x3");
    RunUntil(shown);
    ASSERT_TRUE(shown.IsCompleted());
    EXPECT_EQ(shown.Result(), c.result);
    EXPECT_EQ(analytics.events, c.events);
    EXPECT_EQ(log.Count(pv::LogLevel::Error, "1022 : Ad failed to show"), c.outcome == AdOutcome::ShowFailed ? 1 : 0);
  }
}

TEST_F(AdsTest, RewardedWithNothingReadySendsNoStartAndFailsThroughTheSdk) {
  AdsService& service = Start();
  // Asked for before the 1 s load is over. The service still calls the SDK, whose refusal becomes
  // the fail event.
  pv::Task<bool> shown = service.ShowRewardedAwaitable("revive");
  RunUntil(shown);
  ASSERT_TRUE(shown.IsCompleted());
  EXPECT_FALSE(shown.Result());
  EXPECT_EQ(analytics.events, (Strings{"ad_rewarded_fail revive 509 : No ads to show"}));
}

TEST_F(AdsTest, NotAllowedCompletesAtOnceWithoutEvents) {
  struct Case {
    const char* name;
    const char* key;
    nlohmann::json value;
    const char* placement;
    bool rewarded;
  };
  // The second row leaves rewarded videos on and is refused only because placement names are
  // compared with their case: Revive is not revive.
  const Case cases[] = {
      {"rewarded switched off", "ad_rewarded_enabled", false, "revive", true},
      {"rewarded placement of another case", "ad_rewarded_enabled", true, "Revive", true},
      {"rewarded placement not listed", "ad_rewarded_placements", R"({"value":[]})", "revive", true},
      {"interstitials switched off", "ad_inter_enabled", false, "win_screen", false},
      {"interstitial placement not listed", "ad_inter_placements", R"({"value":["fail_screen"]})", "win_screen", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::FakeRemoteConfigProvider values;
    // Starts from the fixture's values, which allow these placements, and overrides one key, so a
    // case has a single reason to be refused.
    values.held = provider.held;
    values.held[c.key] = c.value;
    GameRemoteConfig remote;
    remote.requeryAttemptsCount = 0;
    remote.Construct(values);
    AdsService service(adapter, remote, gameAnalytics);
    pv::Task<bool> shown = c.rewarded ? service.ShowRewardedAwaitable(c.placement) : service.ShowInterstitialAwaitable(c.placement);
    ASSERT_TRUE(shown.IsCompleted());
    EXPECT_FALSE(shown.Result());
    EXPECT_TRUE(analytics.events.empty());
  }
}

TEST_F(AdsTest, InterstitialReportsItsOpenAndCloseAndLoadsTheNext) {
  AdsService& service = Start();
  engine.Seconds(1.1);
  ASSERT_TRUE(network.IsInterstitialReady()) << "the adapter loads the first interstitial at start-up";
  pv::Task<bool> shown = service.ShowInterstitialAwaitable("win_screen");
  engine.Frames(2);
  // Two frames bring the open, which sends the start; the show event waits for the close.
  EXPECT_EQ(analytics.events, (Strings{"ad_interstitial_start win_screen"}));
  RunUntil(shown);
  ASSERT_TRUE(shown.IsCompleted());
  EXPECT_TRUE(shown.Result());
  EXPECT_EQ(analytics.events, (Strings{"ad_interstitial_start win_screen", "ad_interstitial_show win_screen"}));
  engine.Seconds(1.1);
  EXPECT_TRUE(network.IsInterstitialReady()) << "the next one was asked for at the close";
}

TEST_F(AdsTest, InterstitialThatFailsToShowReportsTheSdkText) {
  AdsService& service = Start();
  engine.Seconds(1.1);
  network.SetNextOutcome(AdOutcome::ShowFailed);
  pv::LogCapture log;
  pv::Task<bool> shown = service.ShowInterstitialAwaitable("fail_screen");
  RunUntil(shown);
  ASSERT_TRUE(shown.IsCompleted());
  EXPECT_FALSE(shown.Result());
  // No start event here, unlike a rewarded video that fails: an interstitial sends it at its open,
  // which never came.
  EXPECT_EQ(analytics.events, (Strings{"ad_interstitial_fail fail_screen Ad failed to show"}));
  EXPECT_EQ(log.Count(pv::LogLevel::Error), 0);
  engine.Seconds(1.1);
  EXPECT_TRUE(network.IsInterstitialReady()) << "the next one was asked for at the failure, as at a close";
}

// A stuck SDK (opened, then silent) gives the caller its window back after the time-out.
TEST_F(AdsTest, AShowTheSdkNeverEndsFailsAfterTheTimeOut) {
  const std::string reason = "Timed out: the ad reported neither its close nor a failure";
  AdsService& service = Start();
  // Both kinds run on one service, so the second pass also shows that a timed-out show does not
  // block the next.
  for (bool rewarded : {true, false}) {
    SCOPED_TRACE(rewarded ? "rewarded" : "interstitial");
    analytics.events.clear();
    engine.Seconds(1.1);
    network.SetNextOutcome(AdOutcome::NeverEnds);
    pv::LogCapture log;
    pv::Task<bool> shown = rewarded ? service.ShowRewardedAwaitable("revive") : service.ShowInterstitialAwaitable("win_screen");
    engine.Seconds(AdsService::kShowTimeoutSeconds - 1);
    EXPECT_FALSE(shown.IsCompleted());
    engine.Seconds(1.1);
    ASSERT_TRUE(shown.IsCompleted());
    EXPECT_FALSE(shown.Result());
    Strings expected = rewarded ? Strings{"ad_rewarded_start revive", "ad_rewarded_fail revive " + reason}
                                : Strings{"ad_interstitial_start win_screen", "ad_interstitial_fail win_screen " + reason};
    EXPECT_EQ(analytics.events, expected);
    EXPECT_EQ(log.Count(pv::LogLevel::Error, reason), 1);
  }
}

TEST_F(AdsTest, ARepeatedCallbackCountsOnce) {
  AdsService& service = Start();
  engine.Seconds(1.1);
  pv::Task<bool> rewarded = service.ShowRewardedAwaitable("revive");
  engine.Seconds(2.2);
  // The 2 s video has already paid and closed, so these are repeats, raised in the second the
  // service waits before it gives the result.
  adapter.RewardedRewardedEvent.Raise();
  adapter.RewardedCloseEvent.Raise();
  RunUntil(rewarded);
  EXPECT_TRUE(rewarded.Result());
  EXPECT_EQ(analytics.events, (Strings{"ad_rewarded_start revive", "ad_rewarded_show revive"}));

  analytics.events.clear();
  pv::Task<bool> inter = service.ShowInterstitialAwaitable("win_screen");
  engine.Frames(2);
  adapter.InterstitialAdOpenEvent.Raise();
  RunUntil(inter);
  adapter.InterstitialAdCloseEvent.Raise();
  EXPECT_TRUE(inter.Result());
  EXPECT_EQ(analytics.events, (Strings{"ad_interstitial_start win_screen", "ad_interstitial_show win_screen"}));
}

// The three pauses, each on its own: after start-up, after an interstitial, after a granted reward.
TEST_F(AdsTest, InterstitialPauses) {
  // Three different lengths, so that the checks below can tell which pause is holding. 2.9 s is
  // inside the first, 3.1 s is past it.
  provider.held["ad_interstitial_mintime"] = 3;
  provider.held["ad_inter_timeout"] = 4;
  provider.held["ad_reward_timeout"] = 5;
  AdsService& service = Start();
  engine.Seconds(2.9);
  EXPECT_FALSE(service.InterstitialAvailable("win_screen")) << "inside the start-up pause";
  engine.Seconds(0.2);
  ASSERT_TRUE(service.InterstitialAvailable("win_screen"));

  pv::Task<bool> inter = service.ShowInterstitialAwaitable("win_screen");
  RunUntil(inter);
  ASSERT_TRUE(inter.Result());
  EXPECT_FALSE(service.InterstitialAvailable("fail_screen")) << "right after an interstitial";
  // The 4 s count from the end of the interstitial: 3.9 s is still inside, 4.1 s is past.
  engine.Seconds(3.9);
  EXPECT_FALSE(service.InterstitialAvailable("fail_screen"));
  engine.Seconds(0.2);
  EXPECT_TRUE(service.InterstitialAvailable("fail_screen"));

  network.SetNextOutcome(AdOutcome::ClosedEarly);
  pv::Task<bool> skipped = service.ShowRewardedAwaitable("revive");
  RunUntil(skipped);
  ASSERT_FALSE(skipped.Result());
  EXPECT_TRUE(service.InterstitialAvailable("fail_screen")) << "a video closed without reward starts no pause";

  engine.Seconds(1.1);
  pv::Task<bool> rewarded = service.ShowRewardedAwaitable("revive");
  engine.Seconds(2.1);  // granted now; the result follows a second after the close
  EXPECT_FALSE(service.InterstitialAvailable("fail_screen")) << "right after a reward";
  RunUntil(rewarded);
  ASSERT_TRUE(rewarded.Result());
  // The 5 s count from the reward, not from the result a second later: 1 + 3.9 = 4.9 s is inside
  // and 5.1 s is past. Counted from the result, the pause would still hold at 4.1 s.
  engine.Seconds(3.9);
  EXPECT_FALSE(service.InterstitialAvailable("fail_screen"));
  engine.Seconds(0.2);
  EXPECT_TRUE(service.InterstitialAvailable("fail_screen"));
}

TEST_F(AdsTest, AFailureAfterTheCloseIsIgnored) {
  AdsService& service = Start();
  engine.Seconds(1.1);
  pv::Task<bool> shown = service.ShowRewardedAwaitable("revive");
  engine.Seconds(2.2);
  ASSERT_FALSE(network.showing());
  // Falls in the wait between the close and the result, when the task is still open and could take
  // a wrong outcome.
  adapter.RewardedFailedEvent.Raise("late failure");
  RunUntil(shown);
  EXPECT_TRUE(shown.Result());
  EXPECT_EQ(analytics.events, (Strings{"ad_rewarded_start revive", "ad_rewarded_show revive"}));
}

TEST_F(AdsTest, NothingIsOfferedWithoutNetwork) {
  AdsService& service = Start();
  AdsAvailableService available(service);
  // True with no time given to load: availability does not depend on an ad being ready.
  EXPECT_TRUE(available.IsRewardedAvailable("revive"));
  EXPECT_TRUE(available.IsInterstitialAvailable("win_screen"));
  engine->device().SetReachability(pv::NetworkReachability::NotReachable);
  EXPECT_FALSE(available.HasConnection());
  EXPECT_FALSE(available.IsRewardedAvailable("revive"));
  EXPECT_FALSE(available.IsInterstitialAvailable("win_screen"));
  EXPECT_TRUE(service.RewardedAvailable("revive")) << "the service itself does not look at the network";
}

TEST_F(AdsTest, AdapterPassesTheAndroidKeyAndApplicationPauses) {
  Start();
  EXPECT_TRUE(network.initialized());
  engine.Seconds(1.1);
  ads->ShowInterstitialAwaitable("win_screen");
  engine.Frames(2);
  engine->RaisePause(true);
  // Longer than the 2 s ad, which would have closed by now had the pause not held it.
  engine.Seconds(3);
  EXPECT_TRUE(network.showing()) << "a paused application holds the ad";
  engine->RaisePause(false);
  // Covers the whole 2 s again, so it is enough however little was played before the pause.
  engine.Seconds(2.1);
  EXPECT_FALSE(network.showing());
}

}  // namespace
}  // namespace palvex
