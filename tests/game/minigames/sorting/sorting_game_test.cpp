// The sorting mini-game played through its real template: the tutorial, the tap rules, the win.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/minigames/sorting/sorting_mini_game_controller.h"
#include "platform/render/camera.h"
#include "sorting_stage.h"

namespace palvex::testing {
namespace {

constexpr double kTransfer = 0.65;  // a box's trip between pallets, 0.6 s, and a frame

float TopHeight(PalletController& pallet) { return pallet.boxes().back()->Position().y; }

TEST(SortingGame, ANewPlayerIsGuidedThroughTwoThreeTwoOneAndFinishesTheLevel) {
  SortingStage stage;
  stage.Start(1);
  EXPECT_EQ(stage.levelName(), "Level01");
  EXPECT_EQ(stage.Board(), "RRR,GRG,GG");
  EXPECT_EQ(stage.ShownHints(), std::vector<int>{1});

  // Taps anywhere but the pallet asked for do nothing at all.
  stage.Tap(1);
  stage.Tap(3);
  stage.TapAt({2, 2});
  stage.Wait(0.4);
  EXPECT_EQ(stage.vibrations(), 0);
  EXPECT_EQ(stage.ShownHints(), std::vector<int>{1});
  EXPECT_FLOAT_EQ(TopHeight(stage.Pallet(1)), 0.55f * 2);

  struct Step {
    int pallet;
    std::vector<int> hintsAfter;
    const char* completed;
  } steps[] = {{2, {2}, "select_pallet"}, {3, {3}, "move_box_to_pallet"}, {2, {4}, "select_pallet_2"}, {1, {}, "move_box_to_pallet_2"}};
  for (const Step& step : steps) {
    stage.Tap(step.pallet == 2 ? 1 : 2);  // a wrong pallet first: ignored
    stage.Tap(step.pallet);
    EXPECT_EQ(stage.ShownHints(), step.hintsAfter) << "after pallet " << step.pallet;
    EXPECT_TRUE(stage.storage.completed.count(step.completed)) << step.completed;
    stage.Wait(kTransfer);
  }
  EXPECT_EQ(stage.Board(), "RRRR,G,GGG");
  EXPECT_EQ(stage.vibrations(), 4);  // two selections and two landings

  // The gate is lifted: the player finishes alone.
  stage.Tap(2);
  stage.Tap(3);
  stage.Wait(kTransfer);
  EXPECT_EQ(stage.Board(), "RRRR,,GGGG");
  stage.Wait(1.0);
  EXPECT_EQ(stage.results, 0);  // the result waits 1.5 s
  stage.Tap(1);                  // and the game takes no more taps
  stage.Wait(1.0);
  ASSERT_EQ(stage.results, 1);
  const MiniGameResult& r = *stage.result;
  EXPECT_TRUE(r.Win);
  EXPECT_EQ(r.GameType, MiniGameType::Sorting);
  EXPECT_EQ(r.CollectedItems, 0);
  EXPECT_EQ(r.MaxItems, 100);
  EXPECT_EQ(r.StepName, "");
  EXPECT_EQ(r.StepNumber, 1);
  EXPECT_EQ(r.FailReason, "");
  EXPECT_EQ(stage.Board(), "RRRR,,GGGG");
}

TEST(SortingGame, ATutorialLeftHalfWayStartsAgainAndALaterLevelShowsNone) {
  SortingStage stage;
  stage.Start(1);
  stage.Tap(2);
  stage.Tap(3);
  stage.Wait(kTransfer);
  EXPECT_EQ(stage.storage.completed.size(), 2u);

  stage.Start(1);
  EXPECT_EQ(stage.ShownHints(), std::vector<int>{1});
  EXPECT_TRUE(stage.storage.completed.empty());
  int before = stage.vibrations();
  stage.Tap(1);
  EXPECT_EQ(stage.vibrations(), before);  // the gate is back

  stage.storage.SkipTutorial();
  stage.Start(2);
  EXPECT_EQ(stage.levelName(), "Level02");
  EXPECT_TRUE(stage.ShownHints().empty());
  stage.Tap(1);
  EXPECT_EQ(stage.vibrations(), before + 1);
}

TEST(SortingGame, SubLevelsPlayTheLevelsInTurn) {
  struct Case {
    int subLevel, count, index;
  } cases[] = {{1, 3, 0}, {2, 3, 1}, {3, 3, 2}, {4, 3, 0}, {7, 3, 0}, {16, 16, 15}, {17, 16, 0}};
  for (const Case& c : cases) EXPECT_EQ(SortingMiniGameController::LevelIndex(c.subLevel, c.count), c.index) << c.subLevel;

  SortingStage stage;
  stage.UseLevels({"RR,RR,", "GG,GG,", "BB,BB,"});
  stage.storage.SkipTutorial();
  stage.Start(4);
  EXPECT_EQ(stage.Board(), "RR,RR,");
}

TEST(SortingGame, TapsSelectDeselectAndMoveByTheRules) {
  SortingStage stage;
  stage.UseLevels({"RG,GGRR,RR,"});
  stage.storage.SkipTutorial();
  stage.Start(1);

  stage.Tap(1);
  stage.Wait(0.35);
  EXPECT_FLOAT_EQ(TopHeight(stage.Pallet(1)), 2.2f);  // lifted over the pallet
  EXPECT_EQ(stage.vibrations(), 1);

  stage.Tap(2);  // full: nothing, and the selection stays
  stage.Wait(0.35);
  EXPECT_EQ(stage.vibrations(), 1);
  EXPECT_EQ(stage.Board(), "RG,GGRR,RR,");
  EXPECT_FLOAT_EQ(TopHeight(stage.Pallet(1)), 2.2f);

  stage.Tap(1);  // the selected one again: the box sinks back
  stage.Wait(0.35);
  EXPECT_EQ(stage.vibrations(), 2);
  EXPECT_FLOAT_EQ(TopHeight(stage.Pallet(1)), 0.55f);

  stage.Tap(4);  // an empty pallet can be selected, and then has nothing to give
  stage.Tap(3);
  stage.Wait(0.35);
  EXPECT_EQ(stage.Board(), "RG,GGRR,RR,");
  EXPECT_EQ(stage.vibrations(), 3);
  stage.Tap(4);
  EXPECT_EQ(stage.vibrations(), 4);

  stage.Tap(1);
  stage.Tap(3);
  stage.Tap(4);  // while the box travels taps are ignored
  stage.Tap(1);
  EXPECT_EQ(stage.vibrations(), 5);
  stage.Wait(kTransfer);
  EXPECT_EQ(stage.Board(), "R,GGRR,RRG,");
  EXPECT_EQ(stage.vibrations(), 6);  // the landing
  EXPECT_FLOAT_EQ(TopHeight(stage.Pallet(3)), 0.55f * 2);
}

// A player aims at the box they lifted, its upper half included, on every shipped level.
TEST(SortingGame, ATapOnTheLiftedBoxCountsOnEveryShippedLevel) {
  SortingStage stage;
  stage.storage.SkipTutorial();
  for (int subLevel = 1; subLevel <= 16; ++subLevel) {
    SortingMiniGame& game = stage.Start(subLevel);
    PalletController& pallet = stage.Pallet(1);
    stage.Tap(1);
    stage.Wait(0.35);
    ASSERT_FLOAT_EQ(TopHeight(pallet), PalletController::HoverHeight()) << stage.levelName();
    pv::Vec3 upperHalf = pallet.view()->transform().TransformPoint({0, PalletController::LiftedBoxTop() - 0.1f, 0});
    pv::Vec3 screen = game.GameCamera()->WorldToScreenPoint(upperHalf);
    stage.TapAt({screen.x, screen.y});
    stage.Wait(0.35);
    EXPECT_FLOAT_EQ(TopHeight(pallet), PalletController::SlotHeight(int(pallet.boxes().size()) - 1))
        << stage.levelName() << ": the tap on the lifted box's upper half did not deselect the pallet";
  }
}

TEST(SortingGame, WonOnlyAfterAMoveWithAllPalletsButOneComplete) {
  SortingStage stage;
  stage.UseLevels({"RRRR,GGGG,", "RRRR,GGGG,BBBB,YYY,RY"});
  stage.storage.SkipTutorial();

  stage.Start(1);  // starts solved
  stage.Wait(2);
  EXPECT_EQ(stage.results, 0);
  stage.Tap(1);
  stage.Tap(3);
  stage.Wait(kTransfer + 1.6);
  EXPECT_EQ(stage.results, 0);  // one pallet complete of three
  stage.Tap(3);
  stage.Tap(1);
  stage.Wait(kTransfer + 1.6);
  EXPECT_EQ(stage.results, 1);

  stage.Start(2);
  stage.Tap(5);
  stage.Tap(4);
  stage.Wait(kTransfer + 1.6);
  EXPECT_EQ(stage.Board(), "RRRR,GGGG,BBBB,YYYY,R");
  EXPECT_EQ(stage.results, 2);  // four of five complete; the fifth holds anything
}

TEST(SortingGame, EveryShippedLevelFramesItsWholeRowOnAPortraitScreen) {
  SortingStage stage;
  stage.storage.SkipTutorial();
  for (int subLevel = 1; subLevel <= 16; ++subLevel) {
    stage.Start(subLevel);
    std::string board = stage.Board();
    int pallets = int(std::count(board.begin(), board.end(), ',')) + 1;
    for (int id = 1; id <= pallets; ++id) {
      pv::Vec2 point = stage.ScreenPointOf(id);
      EXPECT_TRUE(point.x > 20 && point.x < 520 && point.y > 0 && point.y < 960)
          << stage.levelName() << " pallet " << id << " at " << point.x << "," << point.y;
    }
  }
}

}  // namespace
}  // namespace palvex::testing
