// The sorting game played through the real game, headless: a new player's first level is the
// sorting tutorial, played by the finger on the screen (presses reach the game screen, the level
// controller and the mini-game's ray cast), and finished to the win window and level 2.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/support/game_harness.h"
#include "game/levels/level_controller.h"
#include "game/minigames/sorting/pallet_controller.h"
#include "game/minigames/sorting/pallet_view.h"
#include "game/minigames/sorting/sorting_level.h"
#include "game/minigames/sorting/sorting_mini_game.h"
#include "persistence/user_profile_controller.h"
#include "platform/engine/input.h"
#include "platform/render/camera.h"
#include "platform/sdk/haptics/haptics.h"

namespace palvex::testing {
namespace {

constexpr const char* kLevel = "Canvas/SafeArea/Hud/Level";
constexpr double kTransfer = 0.65;  // a box's trip between pallets, 0.6 s, and a frame

HarnessOptions RealLevels() {
  HarnessOptions options;
  options.fakeLevels = false;
  return options;
}

// The board the player sees and the hands on it: pallets by their id, taps at screen points.
class SortingBoard {
 public:
  // Waits, unless told not to, until the main screen's hide has played.
  explicit SortingBoard(GameHarness& game, bool waitForMainScreen = true) : game_(game) {
    if (waitForMainScreen && !game_.RunUntil([&] { return !game_.IsShown("MainScreen"); }, 5)) throw std::logic_error("SortingBoard: the main screen stays");
  }

  SortingMiniGame& miniGame() {
    auto* sorting = dynamic_cast<SortingMiniGame*>(game_.Resolve<LevelController>("Game").ActiveMiniGame());
    if (!sorting) throw std::logic_error("SortingBoard: the active mini-game is not the sorting game");
    return *sorting;
  }

  PalletController& Pallet(int id) {
    for (PalletView* view : miniGame().sceneObject().GetComponentsInChildren<PalletView>()) {
      if (view->ID() == id && view->Controller()) return *view->Controller();
    }
    throw std::logic_error("SortingBoard: no pallet " + std::to_string(id));
  }

  // Above the pallet's middle, where a player aims at its stack.
  pv::Vec2 ScreenPointOf(int id) {
    pv::Vec3 world = Pallet(id).view()->transform().TransformPoint({0, 0.6f, 0});
    pv::Vec3 screen = miniGame().GameCamera()->WorldToScreenPoint(world);
    EXPECT_GT(screen.z, 0) << "pallet " << id << " is behind the camera";
    return {screen.x, screen.y};
  }

  // A press and a release a frame apart through the engine's input, then a frame more
  // (haptics play at most once a frame).
  void TapAt(pv::Vec2 point) {
    game_.engine().input().FeedMouseButton(true, point);
    game_.Frames();
    game_.engine().input().FeedMouseButton(false, point);
    game_.Frames(2);
  }
  void Tap(int id) { TapAt(ScreenPointOf(id)); }

  // "RRR,GRG,GG": the pallets left to right, boxes bottom first.
  std::string Board() {
    std::string board;
    for (PalletView* view : miniGame().sceneObject().GetComponentsInChildren<SortingLevel>().front()->PalletsView()) {
      if (!board.empty()) board += ",";
      for (BoxType type : view->Controller()->Types()) board += "?RGBY"[int(type)];
    }
    return board;
  }

  std::vector<int> ShownHints() {
    std::vector<int> shown;
    for (SortingTutorial* hint : miniGame().sceneObject().GetComponentsInChildren<SortingTutorial>(true)) {
      if (hint->sceneObject().activeInHierarchy()) shown.push_back(hint->Id());
    }
    return shown;
  }

  int vibrations() { return int(pv::sdk::Haptics::Get(game_.engine()).played().size()); }

 private:
  GameHarness& game_;
};

TEST(SortingE2e, ANewPlayerTapsTwoThreeTwoOneFinishesTheTutorialAndReachesLevelTwo) {
  GameHarness game(RealLevels());
  ASSERT_TRUE(game.Boot());
  ASSERT_EQ(game.Label(kLevel), "LEVEL 1");
  SortingBoard board(game);
  ASSERT_EQ(board.Board(), "RRR,GRG,GG");
  ASSERT_EQ(board.ShownHints(), std::vector<int>{1});

  struct Step {
    int pallet;
    std::vector<int> hintsAfter;
  } steps[] = {{2, {2}}, {3, {3}}, {2, {4}}, {1, {}}};
  for (const Step& step : steps) {
    board.Tap(step.pallet);
    EXPECT_EQ(board.ShownHints(), step.hintsAfter) << "after pallet " << step.pallet;
    game.Seconds(kTransfer);
  }
  EXPECT_EQ(board.Board(), "RRRR,G,GGG");

  // The tutorial is over; the player makes the last move alone.
  board.Tap(2);
  board.Tap(3);
  game.Seconds(kTransfer);
  EXPECT_EQ(board.Board(), "RRRR,,GGGG");

  ASSERT_TRUE(game.RunUntil([&] { return game.IsShown("WinWindow"); }, 5)) << "the win window never opened";
  EXPECT_FALSE(game.IsShown("GameScreen"));
  EXPECT_EQ(game.Resolve<UserProfileController>().Level(), 2);

  ASSERT_TRUE(game.RunUntil([&] { return game.IsShown("WinWindow/Panel/NextButton"); }, 10));
  game.Tap("WinWindow/Panel/NextButton");
  ASSERT_TRUE(game.RunUntil([&] { return game.Label(kLevel) == "LEVEL 2"; }, 5));
  EXPECT_TRUE(game.IsShown("GameScreen"));
}

TEST(SortingE2e, TapsElsewhereDuringTheTutorialDoNothing) {
  GameHarness game(RealLevels());
  ASSERT_TRUE(game.Boot());
  SortingBoard board(game);
  ASSERT_EQ(board.ShownHints(), std::vector<int>{1});

  // Between the pallets' row and the top of the screen, a pallet the hint does not point at, and
  // a screen corner.
  pv::Vec2 between = (board.ScreenPointOf(1) + board.ScreenPointOf(3)) * 0.5f;
  float top = float(board.miniGame().GameCamera()->targetSize().y);
  pv::Vec2 above{between.x, between.y + (top - between.y) * 0.4f};
  pv::Vec2 corner{4, 4};
  for (pv::Vec2 point : {board.ScreenPointOf(1), board.ScreenPointOf(3), above, corner}) {
    board.TapAt(point);
    game.Seconds(kTransfer);
    EXPECT_EQ(board.ShownHints(), std::vector<int>{1}) << "after a tap at " << point.x << ", " << point.y;
  }
  EXPECT_EQ(board.vibrations(), 0) << "nothing was selected";
  EXPECT_EQ(board.Board(), "RRR,GRG,GG");
  EXPECT_EQ(game.Label(kLevel), "LEVEL 1");
  EXPECT_TRUE(game.IsShown("GameScreen"));

  // The pallet asked for still answers.
  board.Tap(2);
  EXPECT_EQ(board.ShownHints(), std::vector<int>{2});
  EXPECT_EQ(board.vibrations(), 1);
}

// The loading screen lies over everything until its bar is full: a tap then does nothing, and the
// first tap once it has gone (the main screen hid beneath it) reaches the pallet.
TEST(SortingE2e, TheLoadingScreenTakesTapsAndTheFirstTapAfterItReachesThePallet) {
  GameHarness game(RealLevels());
  ASSERT_TRUE(game.RunUntil([&] { return game.engine().scenes().FindScene("Game") != nullptr; }));
  game.Frames(3);  // the level has started under the loading screen
  ASSERT_NE(game.engine().scenes().FindScene("Loading"), nullptr);
  SortingBoard board(game, false);
  board.Tap(2);
  EXPECT_EQ(board.ShownHints(), std::vector<int>{1});
  EXPECT_EQ(board.vibrations(), 0);

  ASSERT_TRUE(game.Boot());
  board.Tap(2);
  EXPECT_EQ(board.ShownHints(), std::vector<int>{2});
  EXPECT_EQ(board.vibrations(), 1);
}

}  // namespace
}  // namespace palvex::testing
