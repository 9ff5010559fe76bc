/*
 * Plays the fake mini-game through the level controller and checks what its end leaves behind in
 * the finish signal, the profile, the saves and the analytics. The fixture registers the settings,
 * builds the stage at level 1 and records the window named by each finish signal. Tests then start
 * a level and step engine time to either side of the three-second mark. The last test builds its
 * own stage, without the settings.
 */
#include "common/content_folder.h"
#include "game/minigames/fake/fake_mini_game.h"

#include <gtest/gtest.h>

#include "game/levels/level_stage.h"
#include "persistence/user_inventory.h"
#include "platform/engine/log.h"

namespace palvex {
namespace {

using Calls = std::vector<std::string>;

// The game's own content: the fake game's template and settings, in every level slot.
constexpr const char* kTemplate = "templates/minigames/FakeMiniGame.json";

class FakeMiniGameTest : public ::testing::Test {
 protected:
  // The installer has to be in the list before Build. The list gets a raw pointer, so the
  // settingsInstaller member keeps the object alive.
  void SetUp() override {
    settingsInstaller = stage.content.LoadSettings<FakeMiniGameSettingsInstaller>("settings/FakeMiniGameSettingsInstaller.json");
    stage.gameInstallers.push_back(settingsInstaller.get());
    stage.PlayInEverySlot(kTemplate);
    stage.Build(1);
    stage.bus().Subscribe<MiniGameFinishSignal>([this](const MiniGameFinishSignal& s) { windows.push_back(s.ResultWindow); });
  }
  // Null when no game is active or the active one is of another type.
  FakeMiniGame* active() const { return dynamic_cast<FakeMiniGame*>(stage.controller().ActiveMiniGame()); }

  testing::LevelStage stage{pv::testing::ContentFolder()};
  std::shared_ptr<FakeMiniGameSettingsInstaller> settingsInstaller;
  std::vector<std::string> windows;
};

TEST_F(FakeMiniGameTest, WinsOnceThreeSecondsAfterItsStart) {
  stage.controller().StartLevel();
  ASSERT_NE(active(), nullptr);
  EXPECT_EQ(active()->Type(), MiniGameType::None);
  EXPECT_EQ(active()->Id(), 0);
  stage.engine.Seconds(2.9);
  EXPECT_TRUE(windows.empty());
  EXPECT_EQ(active()->Result(), nullptr);

  // 2.9 + 0.15 = 3.05 seconds, just past the end.
  stage.engine.Seconds(0.15);
  EXPECT_EQ(windows, std::vector<std::string>{"WinMiniGameWindowController"});
  const MiniGameResult* result = active()->Result();
  ASSERT_NE(result, nullptr);
  EXPECT_TRUE(result->Win);
  EXPECT_EQ(result->CollectedItems, 10);
  EXPECT_EQ(result->MaxItems, 20);
  EXPECT_EQ(stage.profile().Level(), 2);
  EXPECT_EQ(stage.saves.GetData<UserInventory>().GetItemCount("0_sub_level"), 2);
  EXPECT_EQ(stage.analytics.calls, (Calls{"start 0", "complete"}));

  // Time well past the end must not bring a second finish signal.
  stage.engine.Seconds(5);
  EXPECT_EQ(windows.size(), 1u);
}

TEST_F(FakeMiniGameTest, AStartWithinTheThreeSecondsCancelsThePreviousGame) {
  stage.controller().StartLevel();
  stage.engine.Seconds(2);
  stage.controller().StartLevel();
  stage.engine.Seconds(2);  // the first game's end has passed
  EXPECT_TRUE(windows.empty());
  // The second game is now 3.1 seconds old and ends; a count of 1 shows that the first never
  // fired.
  stage.engine.Seconds(1.1);
  EXPECT_EQ(windows.size(), 1u);
}

TEST_F(FakeMiniGameTest, PressesOnlyLog) {
  stage.controller().StartLevel();
  pv::LogCapture log;
  stage.bus().TryFire(PointerDownScreenSignal({10, 20}));
  stage.bus().TryFire(PointerUpScreenSignal({10.5f, 20}));
  EXPECT_TRUE(log.Contains("pointer down (10.00, 20.00)"));
  EXPECT_TRUE(log.Contains("pointer up (10.50, 20.00)"));
  EXPECT_EQ(stage.analytics.calls, Calls{"start 0"});
}

TEST_F(FakeMiniGameTest, ASettingMakesItLoseAndItCannotBeContinued) {
  // Changed after Build but before StartLevel, and the game started next still has to follow it.
  settingsInstaller->settings->win = false;
  stage.controller().StartLevel();
  stage.engine.Seconds(3.05);
  EXPECT_EQ(windows, std::vector<std::string>{"FailMiniGameWindowController"});
  // A loss leaves the level at 1, where a win moves it to 2.
  EXPECT_EQ(stage.profile().Level(), 1);
  EXPECT_EQ(stage.analytics.calls, (Calls{"start 0", "step fail fake 1", "fail fake fake_loss"}));

  pv::LogCapture log;
  active()->ContinueGame();
  EXPECT_EQ(log.Count(pv::LogLevel::Error, "FakeMiniGame::ContinueGame(): not implemented"), 1);
}

// With no installer registered, the game must still start and win by default after the same three
// seconds.
TEST(FakeMiniGameWithoutSettingsTest, WinsWhenTheSceneInstallsNoSettings) {
  testing::LevelStage stage{pv::testing::ContentFolder()};
  stage.PlayInEverySlot(kTemplate);
  stage.Build(1);
  stage.controller().StartLevel();
  stage.engine.Seconds(3.05);
  EXPECT_EQ(stage.profile().Level(), 2);
}

}  // namespace
}  // namespace palvex
