// The driver game in the whole game, headless: level 4 plays it; the panel takes the presses on its
// controls before the game screen under it, which still gets every other press; a delivered cargo
// opens the win window over a screen the panel has left, and the next level is level 5.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "autoplay/driver_pilot.h"
#include "e2e/support/game_harness.h"
#include "game/levels/level_controller.h"
#include "platform/canvas/canvas_system.h"
#include "platform/engine/input.h"

namespace palvex::driver::testing {
namespace {

using palvex::testing::GameHarness;
using palvex::testing::HarnessOptions;

constexpr const char* kLevel = "Canvas/SafeArea/Hud/Level";

TEST(DriverInGame, LevelFourIsTheDriverGamePlayedOnItsOwnPanelToTheWinWindow) {
  pv::testing::TempDir data;
  std::filesystem::create_directories(data.path() / "Saves");
  std::ofstream(data.path() / "Saves" / "UserData.sav")
      << R"({"$type": "palvex::UserData", "Name": "Player", "EquippedItemIds": {"$type": "palvex::SerializableDictionary<string,string>"}, "Level": 4})";
  HarnessOptions options;
  options.dataDirectory = data.path();
  options.fakeLevels = false;
  GameHarness game(options);
  ASSERT_TRUE(game.Boot());
  ASSERT_TRUE(game.RunUntil([&] { return !game.IsShown("MainScreen"); }, 5));
  EXPECT_EQ(game.Label(kLevel), "LEVEL 4");
  auto* driver = dynamic_cast<DriverMiniGame*>(game.Resolve<LevelController>("Game").ActiveMiniGame());
  ASSERT_NE(driver, nullptr);
  int screenPresses = 0;
  driver->PointerDownEvent.Subscribe([&](pv::Vec2) { ++screenPresses; });

  autoplay::DriverPilot pilot(autoplay::Hands::Instant());
  pilot.Attach(game.engine(), *driver);
  pilot.Stick(0, 0.5f);
  game.Frames(2);
  EXPECT_TRUE(pilot.Joystick().IsUsed());
  EXPECT_EQ(screenPresses, 0) << "a press on the joystick reached the game screen";
  pilot.ReleaseStick();
  pv::Vec2 middle = pv::canvas::CanvasSystem::Of(game.engine()).screenSize() * 0.5f;
  game.engine().input().FeedMouseButton(true, middle);
  game.Frames(1);
  game.engine().input().FeedMouseButton(false, middle);
  game.Frames(1);
  EXPECT_EQ(screenPresses, 1) << "a press on the yard reaches the game screen";

  ASSERT_TRUE(pilot.PickUpCargo());
  pilot.TapFork();
  pilot.Wait(0.6);
  ASSERT_TRUE(pilot.CarryCargoToTruck());
  ASSERT_TRUE(game.RunUntil([&] { return game.IsShown("WinWindow"); }, 5)) << "the win window never opened";
  EXPECT_FALSE(pilot.Shown("Panel"));
  ASSERT_TRUE(game.RunUntil([&] { return game.IsShown("WinWindow/Panel/NextButton"); }, 10));
  game.Tap("WinWindow/Panel/NextButton");
  ASSERT_TRUE(game.RunUntil([&] { return game.Label(kLevel) == "LEVEL 5"; }, 5));
}

}  // namespace
}  // namespace palvex::driver::testing
