// The game's events: the install events once per installation, the level loop's sequences and the
// level context of gameplay and advertising events.
#include <gtest/gtest.h>

#include "common/test_engine.h"
#include "persistence/palvex_user_profile_installer.h"
#include "persistence/user_data.h"
#include "platform/di/container.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_object.h"
#include "platform/sdk/install_referrer/install_referrer_native.h"
#include "recording_analytics.h"
#include "services/analytics/analytics_data.h"
#include "services/analytics/events.h"
#include "services/analytics/game_analytics.h"
#include "services/analytics/install_refferer_bridge.h"
#include "services/analytics/palvex_analytics.h"

namespace palvex {
namespace {

using testing::Keys;
using testing::RecordingNetwork;

// Sends analytics calls through the real classes into a recording network and checks the names,
// key order and typed values that arrive. The install tests run GameAnalytics over records on
// disk, so closing one instance and rereading the files imitates a second launch, while the
// recorder and the device's attribution live through both. The level tests put PalvexAnalytics
// over a profile from a DI container; starting a level sets the context that later gameplay and ad
// events carry. Engine time moves when a test asks for it, so delays are checked by stepping to
// either side of them.
class InstallEventsTest : public ::testing::Test {
 protected:
  InstallEventsTest() {
    saves->RegisterSaveable(AnalyticsData{});
    // The object is created as "Bridge", yet a test below reaches it by message as
    // "InstallReffererBridge", so the name given here is not the one that messages use.
    engine->scenes().CreateScene("Main").CreateObject("Bridge").AddComponent<InstallReffererBridge>();
  }
  void AttachNativeBridge() {
    pv::sdk::InstallReferrerSettings settings;
    // The delay keeps the two install events apart: bi_install goes out about 3 s after
    // TrackInstall, and the referrer answer brings bi_install_aso some 0.2 s later.
    settings.answerDelayMs = 200;
    settings.attributionDetails = R"({"referrer":"utm_source=store"})";
    pv::sdk::InstallReferrerNative::Attach(engine.engine(), settings);
  }
  // A new launch: the records read back from their files.
  void Relaunch() {
    // Saving has to come first, since the new container knows only what is in the files.
    saves->Save();
    // This destroys the old container, so a GameAnalytics built on it must be gone by now. The
    // tests close an inner scope before they call Relaunch.
    saves = std::make_unique<DataContainer>(engine.dataDir() / "Saves");
    saves->RegisterSaveable(AnalyticsData{});
  }

  // Declared first because the save folder and the attribution below take their paths from it; it
  // is also destroyed last.
  pv::testing::TestEngine engine;
  pv::LogCapture logs;
  std::unique_ptr<DataContainer> saves = std::make_unique<DataContainer>(engine.dataDir() / "Saves");
  pv::sdk::Attribution attribution{engine->prefs(), engine.dataDir() / "attribution.jsonl"};
  // Not reset by Relaunch, so the event list adds up over both launches and a repeated event shows
  // as an extra entry.
  RecordingNetwork service;
};

TEST_F(InstallEventsTest, FirstLaunchSendsBothInstallEventsOnceThenNeverAgain) {
  AttachNativeBridge();
  // The time is set before any GameAnalytics exists, so it comes from the saved record and not
  // from tracking.
  std::int64_t installTime = saves->GetData<AnalyticsData>().InstallTime();
  EXPECT_GT(installTime, 0);
  {
    // The recorder fills two roles, the service that receives events and the delivery check that
    // says whether they arrived.
    GameAnalytics analytics(service, service, *saves, attribution);
    analytics.TrackInstall();
    // The steps add up to 2.9, 3.1 and 3.4 s: nothing before the 3 s mark, bi_install just after
    // it, and the store details once the 200 ms answer is in.
    engine.Seconds(2.9);
    EXPECT_TRUE(service.events.empty());
    engine.Seconds(0.2);
    ASSERT_EQ(service.names(), std::vector<std::string>{"bi_install"});
    engine.Seconds(0.3);
  }
  ASSERT_EQ(service.names(), (std::vector<std::string>{"bi_install", "bi_install_aso"}));
  // A reference into the recorder's vector, valid only until another event is recorded.
  const AnalyticsParameters& install = service.events[0].copy;
  EXPECT_EQ(Keys(install),
            (std::vector<std::string>{"kestrin_device_id", "level_number", "coins", "level_id", "event_timestamp"}));
  EXPECT_EQ(std::get<std::string>(*install.Find("kestrin_device_id")), attribution.GetDeviceId());
  // No PalvexAnalytics runs in this fixture, so there is no level to report: the number arrives as
  // an empty string, where level events hold an int32.
  EXPECT_EQ(*install.Find("level_number"), AnalyticsValue(std::string()));
  EXPECT_EQ(*install.Find("coins"), AnalyticsValue(std::int32_t(0)));
  const AnalyticsParameters& aso = service.events[1].copy;
  EXPECT_EQ(Keys(aso), (std::vector<std::string>{"kestrin_device_id", "store_ad_json", "level_number", "coins",
                                                 "level_id", "event_timestamp"}));
  EXPECT_EQ(std::get<std::string>(*aso.Find("store_ad_json")), R"({"referrer":"utm_source=store"})");
  EXPECT_TRUE(saves->GetData<AnalyticsData>().IsInstallTracked());
  EXPECT_TRUE(saves->GetData<AnalyticsData>().IsInstallAsoTracked());

  Relaunch();
  // An equal time shows that the record was read back and not stamped anew.
  EXPECT_EQ(saves->GetData<AnalyticsData>().InstallTime(), installTime);
  GameAnalytics again(service, service, *saves, attribution);
  again.TrackInstall();
  engine.Seconds(4);
  EXPECT_EQ(service.events.size(), 2u);
  int requests = engine->GetSubsystem<pv::sdk::InstallReferrerNative>().requests();
  EXPECT_EQ(requests, 1);  // nothing asked for once both were sent
}

// Until the collector has an install event it stays unmarked and goes again at the next launch,
// with the insert id of the first copy, so the collector keeps one of each.
TEST_F(InstallEventsTest, InstallEventsAreMarkedOnlyOnceTheCollectorHasThem) {
  AttachNativeBridge();
  // Events are still recorded, but WasDelivered answers false, as if they never reached the
  // collector.
  service.delivering = false;
  std::map<std::string, std::string> firstIds;
  {
    GameAnalytics analytics(service, service, *saves, attribution);
    analytics.TrackInstall();
    engine.Seconds(4);
    ASSERT_EQ(service.names(), (std::vector<std::string>{"bi_install", "bi_install_aso"}));
    EXPECT_FALSE(saves->GetData<AnalyticsData>().IsInstallTracked());
    EXPECT_FALSE(saves->GetData<AnalyticsData>().IsInstallAsoTracked());
    // Copied now because the recorder keeps one id per event name, and the second launch writes to
    // the same entries.
    firstIds = service.insertIds;
  }
  ASSERT_EQ(firstIds.size(), 2u);
  EXPECT_NE(firstIds["bi_install"], firstIds["bi_install_aso"]);

  Relaunch();
  // The recorder looks for a name among all its events, those of the first launch included. The
  // second pair below therefore comes from the saved marks being unset, not from the recorder's
  // list.
  service.delivering = true;
  GameAnalytics again(service, service, *saves, attribution);
  again.TrackInstall();
  engine.Seconds(4);
  EXPECT_EQ(service.names(), (std::vector<std::string>{"bi_install", "bi_install_aso", "bi_install", "bi_install_aso"}));
  EXPECT_EQ(service.insertIds, firstIds);
  EXPECT_TRUE(saves->GetData<AnalyticsData>().IsInstallTracked());
  EXPECT_TRUE(saves->GetData<AnalyticsData>().IsInstallAsoTracked());
}

TEST_F(InstallEventsTest, AFailedAttributionRequestIsLoggedAndRunsAgainAtTheNextLaunch) {
  {
    GameAnalytics analytics(service, service, *saves, attribution);  // no native bridge on this platform
    analytics.TrackInstall();
    // Long enough to pass the 3 s mark and let the referrer request fail, which leaves only its
    // own event unmarked.
    engine.Seconds(3.2);
  }
  EXPECT_EQ(service.names(), std::vector<std::string>{"bi_install"});
  EXPECT_EQ(logs.Count(pv::LogLevel::Error, "no install-referrer bridge"), 1);
  EXPECT_FALSE(saves->GetData<AnalyticsData>().IsInstallAsoTracked());

  Relaunch();
  AttachNativeBridge();
  GameAnalytics again(service, service, *saves, attribution);
  again.TrackInstall();
  engine.Seconds(3.5);
  // The first entry is from the first launch and the second from this one: bi_install was marked
  // then and is not sent again.
  EXPECT_EQ(service.names(), (std::vector<std::string>{"bi_install", "bi_install_aso"}));
}

TEST_F(InstallEventsTest, ABridgeAnswerCompletesOnlyTheLatestRequest) {
  AttachNativeBridge();
  // Both requests are open before either answer is due. After 0.3 s, past the 200 ms delay, the
  // second holds the text and the first is still not completed.
  pv::Task<std::string> first = InstallReffererBridge::GetAttributionDetails();
  pv::Task<std::string> second = InstallReffererBridge::GetAttributionDetails();
  engine.Seconds(0.3);
  ASSERT_TRUE(second.IsCompletedSuccessfully());
  EXPECT_EQ(second.Result(), R"({"referrer":"utm_source=store"})");
  EXPECT_FALSE(first.IsCompletedSuccessfully());
  // The bridge object answers by its name, and a later answer without a request does nothing.
  EXPECT_TRUE(pv::SendMessage(engine.engine(), "InstallReffererBridge", "IosCallback", "late"));
  EXPECT_EQ(second.Result(), R"({"referrer":"utm_source=store"})");
}

// Wires by hand what the level events need: a profile at level 7, the reward settings and one
// recorder behind both GameAnalytics and PalvexAnalytics.
class LevelEventsTest : public ::testing::Test {
 protected:
  LevelEventsTest() {
    // ApplyReward adds this amount without the multiplier: one call takes the coins from 0 to 10,
    // not 30.
    reward.CoinsPerLevel = 10;
    reward.Multiplier = 3;
    project.Bind<DataContainer>().FromInstance(saves);
    project.Bind<LevelReward>().FromInstance(reward);
    pv::di::Installer* installers[] = {&profileInstaller};
    project.Build(installers);
    // UserData is registered while the container is built, so this line can't move above Build.
    saves.GetData<UserData>().Level = 7;
    analyticsOwned = std::make_unique<PalvexAnalytics>(service, saves, project.Resolve<UserProfileController>(), game);
    analytics().Initialize();
  }
  // Runs before any member is destroyed, so the profile and the services are still there when
  // PalvexAnalytics lets go of them.
  ~LevelEventsTest() override { analytics().Dispose(); }
  PalvexAnalytics& analytics() { return *analyticsOwned; }

  struct Expected {
    std::string name;
    int level;
    std::string levelId;
  };
  // Checks name and level context, entry by entry. The size comes first because the loop indexes
  // both lists; a mismatch leaves this helper but not the calling test.
  void ExpectEvents(const std::vector<Expected>& expected) {
    ASSERT_EQ(service.events.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
      SCOPED_TRACE(expected[i].name);
      const AnalyticsParameters& p = service.events[i].copy;
      EXPECT_EQ(service.events[i].name, expected[i].name);
      EXPECT_EQ(*p.Find("level_number"), AnalyticsValue(std::int32_t(expected[i].level)));
      EXPECT_EQ(*p.Find("level_id"), AnalyticsValue(expected[i].levelId));
    }
  }

  pv::testing::TestEngine engine;
  pv::testing::TempDir dir;
  DataContainer saves{dir.path()};
  LevelReward reward;
  PalvexUserProfileInstaller profileInstaller;
  pv::di::DiContainer project{"project"};
  RecordingNetwork service;
  pv::sdk::Attribution attribution{engine->prefs(), engine.dataDir() / "attribution.jsonl"};
  GameAnalytics game{service, service, saves, attribution};
  // Last member, so it is destroyed before the services, the container and the saves it was built
  // on.
  std::unique_ptr<PalvexAnalytics> analyticsOwned;
};

TEST_F(LevelEventsTest, LevelLoopSequencesCarryTheLevelPlayed) {
  analytics().TrackLevelStart(MiniGameType::Sorting);
  analytics().TrackLevelFail("step_2", "bomb");
  analytics().TrackLevelRestart();  // the same level begins again
  analytics().TrackLevelStart(MiniGameType::Sorting);
  // A revive accounts for two events, game_revive_level and a further game_start_level. With the
  // two silent step calls, nine calls therefore give eight events.
  analytics().TrackLevelRevive();
  analytics().TrackStepFail("step", 1);  // accepted, not reported
  analytics().TrackStepComplete("step", 1);
  analytics().TrackLevelComplete();
  saves.GetData<UserData>().Level = 8;  // the profile advances after the win was reported
  // This start picks up level 8. None has no identifier, so level_id is present but empty.
  analytics().TrackLevelStart(MiniGameType::None);
  ExpectEvents({{"game_start_level", 7, "sorting"},
                {"game_fail_level", 7, "sorting"},
                {"game_restart_level", 7, "sorting"},
                {"game_start_level", 7, "sorting"},
                {"game_revive_level", 7, "sorting"},
                {"game_start_level", 7, "sorting"},
                {"game_complete_level", 7, "sorting"},
                {"game_start_level", 8, ""}});
  // The order counts: level context, then coins, then the call's own arguments.
  EXPECT_EQ(Keys(service.events[1].copy), (std::vector<std::string>{"level_number", "level_id", "event_timestamp",
                                                                    "coins", "step_name", "fail_reason"}));
  EXPECT_EQ(*service.events[1].copy.Find("fail_reason"), AnalyticsValue(std::string("bomb")));
}

TEST_F(LevelEventsTest, EventsBeforeAnyStartCarryTheSavedLevelAndCoinsAreReadEachTime) {
  auto& profile = project.Resolve<UserProfileController>();
  // With no level started, the number falls back to the saved 7 and the identifier is empty.
  analytics().TrackShowAdOffer("victory_x3");
  profile.ApplyReward();
  analytics().TrackAcceptAdOffer("victory_x3");
  // Called on the profile, not on the analytics: the event arrives because PalvexAnalytics listens
  // to the profile.
  profile.TutorialComplete("tap");
  ExpectEvents({{"offer_show_popup", 7, ""}, {"offer_accept_popup", 7, ""}, {"tutorial_complete_step", 7, ""}});
  EXPECT_EQ(*service.events[0].copy.Find("coins"), AnalyticsValue(std::int32_t(0)));
  EXPECT_EQ(*service.events[1].copy.Find("coins"), AnalyticsValue(std::int32_t(10)));
  EXPECT_EQ(*service.events[1].copy.Find("popup_name"), AnalyticsValue(std::string("victory_x3")));
  EXPECT_EQ(*service.events[2].copy.Find("tutorial_complete_step"), AnalyticsValue(std::string("tap")));
}

TEST_F(LevelEventsTest, AdEventsPutThePlacementFirstThenTheLevelContextThenTheirOwn) {
  analytics().TrackLevelStart(MiniGameType::Driver);
  // Drops the start event, so index 0 below is the ad event.
  service.events.clear();
  AnalyticsParameters reason{{Parameters::FailReason, std::string("no fill")}};
  game.TrackAdAnalytics(Events::RewardedFail, "revive", &reason);
  ASSERT_EQ(service.events.size(), 1u);
  EXPECT_EQ(service.events[0].name, "ad_rewarded_fail");
  EXPECT_EQ(Keys(service.events[0].copy), (std::vector<std::string>{"placement", "level_number", "level_id",
                                                                    "event_timestamp", "coins", "fail_reason"}));
  EXPECT_EQ(*service.events[0].copy.Find("level_id"), AnalyticsValue(std::string("storage")));

  // A key that is already there is an error and nothing is sent.
  AnalyticsParameters clash{{"coins", 5}};
  EXPECT_THROW(game.TrackAdAnalytics(Events::InterstitialShow, "win_screen", &clash), std::invalid_argument);
  EXPECT_THROW(analytics().TrackEvent("x", {{"level_id", std::string("y")}}), std::invalid_argument);
  // Still the one event from before, so the clash is found before anything is handed to the
  // network.
  EXPECT_EQ(service.events.size(), 1u);
}

TEST_F(LevelEventsTest, WithoutTheGameSceneAdEventsCarryOnlyThePlacementAndTheirOwn) {
  RecordingNetwork other;
  // Separate from the fixture's game, whose PalvexAnalytics is alive and would add level context.
  GameAnalytics alone(other, other, saves, attribution);
  {
    PalvexAnalytics scene(other, saves, project.Resolve<UserProfileController>(), alone);
  }  // the game scene went: its request stays but does nothing
  // Never had a scene attached, so it gives the result that the abandoned one must match.
  GameAnalytics fresh(other, other, saves, attribution);
  fresh.TrackAdAnalytics(Events::InterstitialStart, "fail_screen");
  EXPECT_EQ(Keys(other.events.back().copy), std::vector<std::string>{"placement"});
  alone.TrackAdAnalytics(Events::InterstitialStart, "fail_screen");
  EXPECT_EQ(Keys(other.events.back().copy), std::vector<std::string>{"placement"});
}

TEST(MiniGameIdTest, EachKindHasItsLevelIdentifier) {
  EXPECT_EQ(MiniGameId(MiniGameType::Sorting), "sorting");
  EXPECT_EQ(MiniGameId(MiniGameType::LoadingForklift), "load");
  EXPECT_EQ(MiniGameId(MiniGameType::LiftingForklift), "flip");
  EXPECT_EQ(MiniGameId(MiniGameType::Driver), "storage");
  EXPECT_EQ(MiniGameId(MiniGameType::None), "");
  // A value outside the kinds above gives an empty identifier instead of an error.
  EXPECT_EQ(MiniGameId(MiniGameType(9)), "");
}

}  // namespace
}  // namespace palvex
