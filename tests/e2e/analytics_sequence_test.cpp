// The analytics of whole levels as a backend receives them: the game booted headless, level 1
// played by the fake mini-game to its win and left by the plain exit (level 2 starts), or lost and
// begun again. Read from the app-metrics stand-in's delivery log (one JSON line per delivered event),
// which every game event reaches unbuffered and in the order it was tracked.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "e2e/support/game_harness.h"
#include "platform/sdk/analytics/app_metrics.h"

namespace palvex::testing {
namespace {

constexpr const char* kLevel = "Canvas/SafeArea/Hud/Level";

struct Delivered {
  std::string event;
  nlohmann::json params;
};

// The events the backend delivered, in order; the install events are left out, as their 3 s timer
// runs alongside the level's own 3 s and either may come first.
std::vector<Delivered> DeliveredEvents(GameHarness& game) {
  auto& metrics = game.Resolve<pv::sdk::AppMetrics>();
  metrics.log().Flush();
  std::vector<Delivered> events;
  std::ifstream in(metrics.log().file());
  for (std::string line; std::getline(in, line);) {
    auto record = nlohmann::json::parse(line);
    if (record["kind"] != "event") continue;
    std::string name = record["event"];
    if (name.starts_with("bi_install")) continue;
    events.push_back({name, record["params"]});
  }
  return events;
}

TEST(AnalyticsSequence, AWonLevelLeftByThePlainExitReportsItsEventsInOrder) {
  GameHarness game;
  ASSERT_TRUE(game.Boot());
  ASSERT_TRUE(game.RunUntil([&] { return game.IsShown("WinWindow"); }, 10));
  game.Seconds(0.5);  // its show animation
  ASSERT_TRUE(game.RunUntil([&] { return game.IsShown("WinWindow/Panel/NextButton"); }, 10));
  game.Tap("WinWindow/Panel/NextButton");
  ASSERT_TRUE(game.RunUntil([&] { return game.Label(kLevel) == "LEVEL 2"; }, 10));

  std::vector<Delivered> events = DeliveredEvents(game);
  std::vector<std::string> names;
  for (const auto& delivered : events) names.push_back(delivered.event);
  ASSERT_EQ(names, (std::vector<std::string>{"game_start_level", "game_complete_level", "offer_show_popup",
                                             "offer_skip_popup", "game_start_level"}));

  // Each event describes the level just played until the next start, and the coins as they were
  // when it was sent: the reward is paid on the exit, after the skip.
  std::vector<std::pair<int, int>> levelAndCoins;
  for (const auto& delivered : events) levelAndCoins.emplace_back(delivered.params["level_number"], delivered.params["coins"]);
  EXPECT_EQ(levelAndCoins, (std::vector<std::pair<int, int>>{{1, 0}, {1, 0}, {1, 0}, {1, 0}, {2, 10}}));
  EXPECT_EQ(events[2].params["popup_name"], events[3].params["popup_name"]);
  EXPECT_EQ(events[0].params["level_id"], "") << "the fake mini-game has no level identifier";
  for (const auto& delivered : events) EXPECT_TRUE(delivered.params.contains("event_timestamp")) << delivered.event;
}

TEST(AnalyticsSequence, ALostLevelBegunAgainIsReportedAsARestartThenAStart) {
  HarnessOptions losing;
  losing.fakeWins = false;
  GameHarness game(losing);
  ASSERT_TRUE(game.Boot());
  ASSERT_TRUE(game.RunUntil([&] { return game.IsShown("FailWindow/Panel/SecondChance/NoThanksButton"); }, 20));
  size_t before = DeliveredEvents(game).size();
  game.Tap("FailWindow/Panel/SecondChance/NoThanksButton");
  ASSERT_TRUE(game.RunUntil([&] { return game.IsShown("GameScreen"); }, 10));
  game.Seconds(0.5);

  std::vector<Delivered> events = DeliveredEvents(game);
  std::vector<std::string> after;
  for (size_t i = before; i < events.size(); ++i) {
    if (events[i].event.starts_with("game_")) after.push_back(events[i].event);
  }
  EXPECT_EQ(after, (std::vector<std::string>{"game_restart_level", "game_start_level"}));
  EXPECT_EQ(game.Label(kLevel), "LEVEL 1");
}

}  // namespace
}  // namespace palvex::testing
