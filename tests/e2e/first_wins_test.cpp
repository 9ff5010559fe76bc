// A new player's first wins of the forklift loading and the driver levels, in the whole game,
// without the tutorial's hints (their steps marked done in the save): played by the pilots with a
// person's timing, level 2 is won within 45 s of game time and level 4 within 60 s.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "autoplay/driver_pilot.h"
#include "autoplay/lifting_pilot.h"
#include "autoplay/loading_pilot.h"
#include "e2e/support/game_harness.h"
#include "game/levels/level_controller.h"

namespace palvex::testing {
namespace {

// Waits up to 10 s for the game screen to stand alone, then casts the running mini-game to the
// type the pilot drives. A wrong or missing mini-game throws, because a reference has no null to
// return; ASSERT_TRUE can't be used here either, since it needs a function returning void.
template <typename Game>
Game& Active(GameHarness& game) {
  EXPECT_TRUE(game.RunUntil([&] { return game.IsShown("GameScreen") && !game.IsShown("MainScreen"); }, 10));
  auto* active = dynamic_cast<Game*>(game.Resolve<LevelController>("Game").ActiveMiniGame());
  if (!active) throw std::logic_error("the level plays another mini-game");
  return *active;
}

void Next(GameHarness& game) {
  ASSERT_TRUE(game.RunUntil([&] { return game.IsShown("WinWindow/Panel/NextButton"); }, 15));
  game.Seconds(0.3);
  game.Tap("WinWindow/Panel/NextButton");
}

TEST(FirstWins, LevelsTwoAndFourAreWonWithoutHintsInAMinuteOrLess) {
  // The saves must be on disk before the game is built and booted. Each temporary stream closes at
  // the end of its statement, so both files are complete by then.
  pv::testing::TempDir data;
  std::filesystem::create_directories(data.path() / "Saves");
  std::ofstream(data.path() / "Saves" / "UserData.sav")
      << R"({"$type": "palvex::UserData", "Name": "Player", "EquippedItemIds": {"$type": "palvex::SerializableDictionary<string,string>"}, "Level": 2})";
  std::ofstream(data.path() / "Saves" / "UserInventory.sav") << R"({"$type": "palvex::UserInventory", "_inventoryItems": {
    "$type": "palvex::SerializableDictionary<string,double>",
    "2_horizontal_input": 1.0, "2_vertical_input": 1.0, "2_tap_input": 1.0, "3_this_tutorial": 1.0,
    "4_fork_down": 1.0, "4_drive_by_mark": 1.0, "4_move_to_truck": 1.0, "4_fork_up": 1.0}})";
  HarnessOptions options;
  options.dataDirectory = data.path();
  // The pilots need the real mini-games, as the casts in Active throw for anything else.
  options.fakeLevels = false;
  GameHarness game(options);
  ASSERT_TRUE(game.Boot());

  auto& loading = Active<LoadingForkliftMiniGame>(game);
  autoplay::LoadingPilot loader(game.engine(), loading);
  int hints = 0;
  // Adds one for each hint active in a frame, so two hints at once count twice; a null hint adds
  // nothing.
  loader.onFrame = [&] {
    for (const auto& hint : {loading.tutorial1, loading.tutorial2, loading.tutorial3}) hints += hint && hint->activeSelf();
  };
  // Taken after Active has returned, so the wait for the screens isn't part of the 45 s.
  double start = game.engine().time().time;
  ASSERT_TRUE(loader.Play(45)) << "level 2: no result within 45 s";
  EXPECT_TRUE(loading.Result()->Win) << loading.Result()->FailReason;
  EXPECT_LT(game.engine().time().time - start, 45);
  EXPECT_EQ(hints, 0) << "frames a hint showed";
  Next(game);

  // Level 3 only leads on to level 4, so its hints aren't counted. A loss stops the test here,
  // because Next needs the win window.
  auto& lifting = Active<LiftingForkliftMiniGame>(game);
  ASSERT_TRUE(autoplay::LiftingPilot(game.engine(), lifting).Play(60));
  ASSERT_TRUE(lifting.Result()->Win) << lifting.Result()->FailReason;
  Next(game);

  auto& driving = Active<driver::DriverMiniGame>(game);
  autoplay::DriverPilot driver(game.engine(), driving);
  // Starts the count afresh, so that hints seen in level 2 can't fail level 4.
  hints = 0;
  driver.onFrame = [&] {
    for (const char* hint : {"Panel/HintJoystick", "Panel/HintForkDown", "Panel/HintForkUp", "Panel/HintToTruck"}) hints += driver.Shown(hint);
  };
  start = game.engine().time().time;
  ASSERT_TRUE(driver.Play(60)) << "level 4: no result within 60 s";
  EXPECT_TRUE(driving.Result()->Win) << driving.Result()->FailReason;
  EXPECT_LT(game.engine().time().time - start, 60);
  EXPECT_EQ(hints, 0) << "frames a hint showed";
}

}  // namespace
}  // namespace palvex::testing
