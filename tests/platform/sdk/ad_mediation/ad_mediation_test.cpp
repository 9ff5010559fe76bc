/*
 * A simulated ad network is driven through loading, showing and closing ads on the engine's clock,
 * and the order and time of its callbacks are compared. The fixture connects a logger to the
 * network's signals, so a test mostly consists of calls, stretches of simulated time and one
 * expected list. Showing an ad takes effect in a later frame, so each show is followed by stepping
 * the engine. One test runs outside the fixture with an engine of its own for each outcome.
 */
#include "platform/sdk/ad_mediation/ad_mediation.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/test_engine.h"
#include "platform/engine/input.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/sdk/ad_mediation/ad_mediation_overlay.h"

namespace pv::sdk {
namespace {

// Every callback of the network, in order, as short names.
class AdMediationTest : public ::testing::Test {
 protected:
  // Loading and playing take different whole numbers of seconds, so the time stamps tell which
  // delay led to a callback. The fixed seed keeps random choices the same on every run.
  AdMediationTest() {
    settings.interstitialLoadSeconds = 1;
    settings.rewardedLoadSeconds = 2;
    settings.adSeconds = 3;
    settings.randomSeed = 7;
  }
  // Builds a network from the current settings, so a test changes those first. The signals are
  // connected before Init, which lets the log catch whatever initialisation sets off. Passing
  // false leaves the network uninitialised.
  AdMediation& Network(bool init = true) {
    network = std::make_unique<AdMediation>(engine.engine(), settings);
    AdMediation& n = *network;
    connections.emplace_back(n.interstitialReady, [this] { Log("inter ready"); });
    connections.emplace_back(n.interstitialLoadFailed, [this](AdError e) { Log("inter load failed " + std::to_string(e.code)); });
    connections.emplace_back(n.interstitialOpened, [this] { Log("inter opened"); });
    connections.emplace_back(n.interstitialShowFailed, [this](AdError e) { Log("inter show failed " + std::to_string(e.code)); });
    connections.emplace_back(n.interstitialClosed, [this] { Log("inter closed"); });
    connections.emplace_back(n.rewardedVideoOpened, [this] { Log("rewarded opened"); });
    connections.emplace_back(n.rewardedVideoShowFailed, [this](AdError e) { Log("rewarded show failed " + std::to_string(e.code)); });
    connections.emplace_back(n.rewardedVideoRewarded, [this](AdReward) { Log("rewarded"); });
    connections.emplace_back(n.rewardedVideoClosed, [this] { Log("rewarded closed"); });
    connections.emplace_back(n.rewardedVideoAvailabilityChanged, [this](bool a) { Log(a ? "available" : "unavailable"); });
    if (init) n.Init("0a1b2c3d", {AdUnit::RewardedVideo, AdUnit::Banner, AdUnit::Interstitial});
    return n;
  }
  // Adding 0.5 before the cut rounds to the nearest tenth: 1.07 s becomes 11.2 and is logged as
  // @11. Unscaled time is used, so the stamps do not depend on the game's time scale.
  void Log(std::string what) { calls.push_back(std::move(what) + " @" + std::to_string(int(engine->time().unscaledTime * 10 + 0.5))); }
  // The overlay is looked up in the persistent scene, and null means that no ad is on screen.
  SceneObject* Overlay() {
    return engine->scenes().persistentScene().Find("AdOverlay");
  }

  testing::TestEngine engine;
  AdMediationSettings settings;
  std::unique_ptr<AdMediation> network;
  std::vector<ScopedConnection> connections;
  std::vector<std::string> calls;  // "what @tenths of a second"
};

TEST_F(AdMediationTest, InterstitialLoadsAfterItsDelayAndPlaysOverTheGame) {
  AdMediation& n = Network();
  n.LoadInterstitial();
  // The extra 0.05 s carries the clock past the one-second load.
  engine.Seconds(1.05);
  ASSERT_TRUE(n.IsInterstitialReady());
  n.ShowInterstitial();
  EXPECT_TRUE(calls.size() == 1) << "nothing is raised inside the show call";
  engine.Frames();
  EXPECT_TRUE(n.showing());
  EXPECT_NE(Overlay(), nullptr);
  engine.Seconds(3.1);
  EXPECT_FALSE(n.showing());
  EXPECT_FALSE(n.IsInterstitialReady()) << "a show uses the ad up";
  // The overlay object takes one more frame to disappear after the ad has closed.
  engine.Frames();
  EXPECT_EQ(Overlay(), nullptr);
  // The ad is ready at 1.0 s, opens in the frame after the call at 1.05 s and closes 3 s later.
  // The "available" in between belongs to the rewarded video, which Init starts loading by itself.
  EXPECT_EQ(calls, (std::vector<std::string>{"inter ready @10", "inter opened @11", "available @20", "inter closed @41"}));
}

TEST_F(AdMediationTest, RewardedVideoIsAtHandAfterItsDelayAndAgainAfterEachShow) {
  AdMediation& n = Network();
  engine.Seconds(2.05);
  ASSERT_TRUE(n.IsRewardedVideoAvailable());
  n.ShowRewardedVideo();
  engine.Seconds(6);
  // Shown just after 2.05 s, the ad ends 3 s later with the reward before the close. The next one
  // starts loading then and is there 2 s later, at 7.1 s.
  EXPECT_EQ(calls, (std::vector<std::string>{"available @20", "unavailable @21", "rewarded opened @21", "rewarded @51",
                                             "rewarded closed @51", "available @71"}));
}

TEST(AdMediationOutcomes, ChosenByTheTest) {
  AdMediationSettings settings;
  settings.rewardedLoadSeconds = 2;
  settings.adSeconds = 3;
  struct Case {
    AdOutcome outcome;
    std::vector<std::string> after;  // the calls after "unavailable"
  };
  // ClosedEarly ends in the same tenth it opened and gives no reward. RewardAfterClose pays half a
  // second after the close, @56 against @51, so a listener cannot take a close without a reward as
  // final. ShowFailed never opens.
  const Case cases[] = {
      {AdOutcome::Watched, {"rewarded opened @21", "rewarded @51", "rewarded closed @51"}},
      {AdOutcome::ClosedEarly, {"rewarded opened @21", "rewarded closed @21"}},
      {AdOutcome::RewardAfterClose, {"rewarded opened @21", "rewarded closed @51", "rewarded @56"}},
      {AdOutcome::ShowFailed, {"rewarded show failed 1022 @21"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.outcome));
    testing::TestEngine run;
    std::vector<std::string> seen;
    AdMediation n(run.engine(), settings);
    // Availability changes are not connected here, so the list starts with the result of the show.
    auto at = [&](std::string what) { seen.push_back(what + " @" + std::to_string(int(run->time().unscaledTime * 10 + 0.5))); };
    ScopedConnection a(n.rewardedVideoOpened, [&] { at("rewarded opened"); });
    ScopedConnection b(n.rewardedVideoRewarded, [&](AdReward) { at("rewarded"); });
    ScopedConnection d(n.rewardedVideoClosed, [&] { at("rewarded closed"); });
    ScopedConnection e(n.rewardedVideoShowFailed, [&](AdError error) { at("rewarded show failed " + std::to_string(error.code)); });
    n.Init("0a1b2c3d", {AdUnit::RewardedVideo});
    run.Seconds(2.05);
    // The outcome has to be chosen before the show it applies to.
    n.SetNextOutcome(c.outcome);
    n.ShowRewardedVideo();
    run.Seconds(4);
    EXPECT_EQ(seen, c.after);
  }
}

TEST_F(AdMediationTest, PressingCloseBeforeTheEndGivesNoReward) {
  AdMediation& n = Network();
  engine.Seconds(2.05);
  n.ShowRewardedVideo();
  engine.Seconds(1);
  ASSERT_NE(Overlay(), nullptr);
  // The close button sits in the top-right corner of the 540 x 960 headless screen.
  engine->input().FeedMouseButton(true, {480, 900});
  // Press and release go into separate frames, so the button sees a click begin and end.
  engine.Frames();
  engine->input().FeedMouseButton(false, {480, 900});
  engine.Frames(2);
  EXPECT_FALSE(n.showing());
  // Runs well past 5.1 s, when the reward would have come had the ad played to its end.
  engine.Seconds(4);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "rewarded @51"), 0);
  // "unavailable" does not start with "available", so the last call has to be the new ad arriving
  // after the early close.
  EXPECT_TRUE(calls.back().starts_with("available")) << calls.back();
}

TEST_F(AdMediationTest, FailuresOfEveryKind) {
  struct Case {
    const char* name;
    float fillRate;
    float failureRate;
    bool offline;
    bool init;
    std::string expected;
  };
  // A fill rate of 0 makes the load fail. With both rates at 1 the ad loads and then fails to
  // show. The last two rows would fill, but one is offline and the other never ran Init.
  const Case cases[] = {
      {"no fill", 0, 0, false, true, "inter load failed 510"},
      {"show fails", 1, 1, false, true, "inter show failed 1022"},
      {"no network", 1, 0, true, true, "inter load failed 520"},
      {"not initialised", 1, 0, false, false, "inter load failed 508"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    calls.clear();
    // The old connections are dropped before Network() replaces the object they belong to.
    // Otherwise the list would also grow with every case.
    connections.clear();
    settings.fillRate = c.fillRate;
    settings.failureRate = c.failureRate;
    engine->device().SetReachability(c.offline ? NetworkReachability::NotReachable : NetworkReachability::ViaLocalArea);
    AdMediation& n = Network(c.init);
    n.ShouldTrackNetworkState(true);
    n.LoadInterstitial();
    engine.Seconds(1.05);
    n.ShowInterstitial();
    engine.Seconds(4);
    // The expected call may stand anywhere in the log, since the rewarded unit reports there too
    // and a show after a failed load adds a line. Matching the start leaves the time stamp out.
    bool found = std::any_of(calls.begin(), calls.end(), [&](const std::string& call) { return call.starts_with(c.expected); });
    EXPECT_TRUE(found) << ::testing::PrintToString(calls);
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [](const std::string& call) { return call.starts_with("inter opened"); }), 0);
  }
}

TEST_F(AdMediationTest, ShowingWithNothingLoadedFails) {
  AdMediation& n = Network();
  n.ShowInterstitial();
  n.ShowRewardedVideo();
  engine.Frames(2);
  // Both failures come within two frames, early enough to round to 0, and in the order of the
  // calls.
  EXPECT_EQ(calls, (std::vector<std::string>{"inter show failed 509 @0", "rewarded show failed 509 @0"}));
}

TEST_F(AdMediationTest, APausedApplicationHoldsTheCountdown) {
  AdMediation& n = Network();
  n.LoadInterstitial();
  engine.Seconds(1.05);
  n.ShowInterstitial();
  engine.Seconds(1);
  n.OnApplicationPause(true);
  // One second of the ad's three has played, so these five would end it if the pause did not hold
  // the countdown. After resuming, 2.1 s cover the two that remain.
  engine.Seconds(5);
  EXPECT_TRUE(n.showing());
  n.OnApplicationPause(false);
  engine.Seconds(2.1);
  EXPECT_FALSE(n.showing());
}

}  // namespace
}  // namespace pv::sdk
