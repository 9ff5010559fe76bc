// The secondary windows (restart, no-ads notice, victory, fake level), which the level flow never
// opens: each is opened as a mini-game's result would open it, over the first real level (which
// never ends on its own), and played through the pointer, like a player.
#include <gtest/gtest.h>

#include <string>

#include "core/signals.h"
#include "e2e/support/game_harness.h"
#include "platform/di/signal_bus.h"
#include "ui/results/secondary_windows.h"
#include "ui/screens/game_screen_window.h"
#include "ui/windows/windows_controller.h"

namespace palvex::testing {
namespace {

constexpr const char* kLevel = "Canvas/SafeArea/Hud/Level";

HarnessOptions RealLevels() {
  HarnessOptions options;
  options.fakeLevels = false;
  return options;
}

// A booted game whose level ended naming the window `controller`, once its view has shown.
void OpenAsTheResult(GameHarness& game, const char* controller, const char* view) {
  ASSERT_TRUE(game.Boot());
  game.Resolve<pv::di::SignalBus>().TryFire(MiniGameFinishSignal(controller));
  ASSERT_TRUE(game.RunUntil([&] { return game.IsShown(view) && !game.IsShown("GameScreen"); }, 5));
  game.Seconds(0.6);
}

TEST(SecondaryWindows, TheNoAdsNoticeGoesOnATapAndTheRestartWindowBeneathTakesTheNextTap) {
  HarnessOptions options = RealLevels();
  options.beforeBoot = [](pv::Engine& engine) {
    engine.device().SetReachability(pv::NetworkReachability::NotReachable);
  };
  GameHarness game(options);
  ASSERT_NO_FATAL_FAILURE(OpenAsTheResult(game, "RestartWindowController", "RestartWindow"));
  auto& windows = game.Resolve<WindowsController>("Ui");

  game.Tap("RestartWindow/Panel/ContinueButton");  // no video at hand
  ASSERT_TRUE(game.RunUntil([&] { return game.IsShown("NoAdsWindow"); }, 2)) << "the notice opens";
  EXPECT_TRUE(game.IsShown("RestartWindow")) << "over the restart window";
  game.Tap("NoAdsWindow/Panel/Message");
  game.Seconds(0.5);
  EXPECT_FALSE(game.IsShown("NoAdsWindow")) << "the notice went";
  EXPECT_EQ(windows.openedWindows().back(), windows.Find<RestartWindowController>());

  game.Tap("RestartWindow/Panel/RestartButton");
  ASSERT_TRUE(game.RunUntil([&] { return !game.IsShown("RestartWindow") && game.IsShown("GameScreen"); }, 2))
      << "the tap reached the restart window";
  EXPECT_EQ(game.Label(kLevel), "LEVEL 1");
}

TEST(SecondaryWindows, ATapOnTheVictoryOrTheFakeLevelWindowGoesToTheMainScreen) {
  struct Case {
    const char* controller;
    const char* view;
  };
  for (Case c : {Case{"VictoryWindowController", "VictoryWindow"}, Case{"FakeWindowController", "FakeWindow"}}) {
    SCOPED_TRACE(c.view);
    GameHarness game(RealLevels());
    ASSERT_NO_FATAL_FAILURE(OpenAsTheResult(game, c.controller, c.view));
    game.Tap(std::string(c.view) + "/Panel/Header");
    ASSERT_TRUE(game.RunUntil([&] { return game.IsShown("MainScreen"); }, 2)) << "the tap went to the main screen";
    ASSERT_TRUE(game.RunUntil([&] { return !game.IsShown(c.view) && !game.IsShown("MainScreen"); }, 2));
    EXPECT_TRUE(game.IsShown("GameScreen"));
    EXPECT_EQ(game.Label(kLevel), "LEVEL 1");
  }
}

}  // namespace
}  // namespace palvex::testing
