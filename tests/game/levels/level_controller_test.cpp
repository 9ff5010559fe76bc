/*
 * Runs the level controller in a small staged game whose mini-game ends only when a test calls
 * Finish. Most tests build a LevelStage, start a level and then read the results from the signals,
 * the profile, the saves and the list of analytics calls. Level files must be written before
 * Build, which sets up the scopes that the controller and the profile are resolved from. The
 * analytics list is compared as a whole sequence, so a call too many or out of order fails as
 * well.
 */
#include "game/levels/level_controller.h"

#include <gtest/gtest.h>

#include "level_stage.h"
#include "persistence/user_inventory.h"
#include "platform/engine/log.h"

namespace palvex::testing {
namespace {

using Calls = std::vector<std::string>;

TEST(LevelsContainerTest, LevelNumbersCycleThroughTheFourSlots) {
  for (int level = 1; level <= 9; ++level) {
    // Level numbers start at 1, so 1 is taken off before the remainder and added back after it:
    // level 4 gives slot 4, level 5 gives slot 1 again and level 9 too.
    EXPECT_EQ(int(LevelsContainer::LevelIdFromLevelNumber(level)), (level - 1) % 4 + 1) << level;
  }
  LevelsContainer levels;
  auto second = std::make_shared<LevelData>();
  second->Level = LevelId::Level2;
  // The empty entry comes first, so a lookup has to step over it. Level 6 falls on slot 2 and must
  // find the entry by its Level field, not by its place in the list.
  levels.items = {nullptr, second};
  EXPECT_EQ(levels.GetLevel(6), second.get());
  EXPECT_EQ(levels.GetLevel(LevelId::Level1), nullptr);
}

TEST(LevelControllerTest, StartInstantiatesTheSlotStartsItAndThenSignals) {
  LevelStage stage;
  stage.Build(3);
  std::vector<int> started;
  // Subscribed before StartLevel, because the signal is fired during that call. A failed ASSERT in
  // here leaves only the lambda; `started` then stays empty and the comparison below fails too.
  stage.bus().Subscribe<MiniGameStartSignal>([&](const MiniGameStartSignal& s) {
    ASSERT_NE(stage.active(), nullptr);
    EXPECT_EQ(stage.active()->starts, 1);  // the game was started before the signal
    started.push_back(s.LevelNumber);
  });
  stage.controller().StartLevel();
  ScriptedMiniGame* game = stage.active();
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->level(), 3);
  EXPECT_EQ(game->storage(), static_cast<IMiniGameStorage*>(&stage.profile()));
  EXPECT_EQ(started, std::vector<int>{3});
  // The 1 is the number of the mini-game's type, not of the level, which is 3 here.
  EXPECT_EQ(stage.analytics.calls, Calls{"start 1"});

  game->CompleteStep("first", 1);  // the step handler goes to analytics
  EXPECT_EQ(stage.analytics.calls.back(), "step first 1");
}

TEST(LevelControllerTest, EveryStartDestroysThePreviousMiniGameAtOnce) {
  LevelStage stage;
  stage.Build();
  stage.controller().StartLevel();
  // A handle turns false once its component is destroyed, so it can be tested after the second
  // start, where a plain pointer would dangle.
  pv::Handle<pv::Component> first = stage.active()->handle();
  stage.controller().StartLevel();
  // No frame runs between the two starts, so a destruction put off to the end of a frame would
  // fail here.
  EXPECT_FALSE(first);
  ASSERT_NE(stage.active(), nullptr);
  EXPECT_EQ(stage.active()->starts, 1);
}

TEST(LevelControllerTest, AWinSignalsFirstThenAdvancesTheSubLevelAndTheSavedLevel) {
  LevelStage stage;
  stage.Build(6);
  stage.controller().StartLevel();
  int levelAtSignal = 0;
  std::string window;
  stage.bus().Subscribe<MiniGameFinishSignal>([&](const MiniGameFinishSignal& s) {
    // Read inside the handler, this catches the profile before the win is applied: still 6 here, 7
    // once Finish returns.
    levelAtSignal = stage.profile().Level();
    window = s.ResultWindow;
  });
  stage.active()->Finish(true);
  EXPECT_EQ(levelAtSignal, 6);
  EXPECT_EQ(window, "WinMiniGameWindowController");
  EXPECT_EQ(stage.profile().Level(), 7);
  EXPECT_EQ(stage.savedLevel(), 7);
  EXPECT_EQ(stage.saves.GetData<UserInventory>().GetItemCount("1_sub_level"), 2);  // prefixed by the type
  EXPECT_EQ(stage.analytics.calls, (Calls{"start 1", "complete"}));
}

TEST(LevelControllerTest, AStartIsARestartExactlyWhenThePreviousStartHadTheSameLevel) {
  struct Case {
    bool win;
    Calls calls;
  };
  // A loss leaves the level at 6, so the second start repeats it and "restart" comes first. A win
  // moves on to 7, so the second start is a plain one. The failed step's name, number and reason
  // come from ScriptedMiniGame::Finish.
  for (const Case& c : {Case{false, {"start 1", "step fail stack 2", "fail stack time_out", "restart", "start 1"}},
                        Case{true, {"start 1", "complete", "start 1"}}}) {
    SCOPED_TRACE(c.win);
    LevelStage stage;
    stage.Build(6);
    stage.controller().StartLevel();
    stage.active()->Finish(c.win);
    EXPECT_EQ(stage.profile().Level(), c.win ? 7 : 6);
    stage.controller().StartLevel();
    EXPECT_EQ(stage.analytics.calls, c.calls);
  }
}

TEST(LevelControllerTest, ContinueRevivesARevivableGameAndStartsOtherGamesAgain) {
  for (bool revivable : {true, false}) {
    SCOPED_TRACE(revivable);
    LevelStage stage(revivable);
    stage.Build(2);
    stage.controller().StartLevel();
    pv::Handle<pv::Component> lost = stage.active()->handle();
    stage.active()->Finish(false);
    // Drops the calls of the start and the loss, so the lists below hold only what ContinueLevel
    // adds.
    stage.analytics.calls.clear();

    stage.controller().ContinueLevel();
    if (revivable) {
      // The live handle shows that the lost game itself goes on; in the other branch it is gone
      // and a new instance plays the same level 2.
      EXPECT_TRUE(lost);
      EXPECT_EQ(stage.active()->continues, 1);
      EXPECT_EQ(stage.analytics.calls, Calls{"revive"});
    } else {
      EXPECT_FALSE(lost);
      EXPECT_EQ(stage.active()->continues, 0);
      EXPECT_EQ(stage.active()->level(), 2);
      EXPECT_EQ(stage.analytics.calls, (Calls{"restart", "start 1"}));
    }
  }
}

TEST(LevelControllerTest, PointerSignalsReachOnlyTheActiveMiniGame) {
  LevelStage stage;
  stage.Build();
  stage.controller();  // made now: it listens from its construction
  stage.bus().TryFire(PointerDownScreenSignal({1, 2}));  // no mini-game yet: nothing happens
  stage.controller().StartLevel();
  stage.bus().TryFire(PointerDownScreenSignal({10, 20}));
  stage.bus().TryFire(PointerUpScreenSignal({11, 21}));
  EXPECT_EQ(stage.active()->downs, std::vector<pv::Vec2>{pv::Vec2(10, 20)});
  EXPECT_EQ(stage.active()->ups, std::vector<pv::Vec2>{pv::Vec2(11, 21)});

  pv::SceneObject& object = stage.active()->SceneObject();
  stage.engine->DestroyImmediate(object);
  stage.bus().TryFire(PointerDownScreenSignal({1, 2}));  // a destroyed mini-game is not called
  // Ending the game scope takes the controller with it, while the bus lives on in the project
  // scope. The controller must have unsubscribed by then, or the next signal would call into a
  // dead object.
  stage.game->End();
  stage.bus().TryFire(PointerDownScreenSignal({1, 2}));  // nor a controller that is gone
  EXPECT_EQ(stage.bus().subscriberCount<PointerDownScreenSignal>(), 0u);
}

TEST(LevelControllerTest, ASlotWithoutAMiniGameFailsTheStart) {
  struct Case {
    const char* levelFile;
    const char* message;
  };
  // In the first case the file of slot 1 calls itself Level3, so no entry answers for Level1. In
  // the second the entry is found, but its template's root has no components.
  const Case cases[] = {
      {R"({"kind": "settings", "type": "LevelData", "fields": {"Level": "Level3"}})",
       "LevelController::StartLevel(): no mini-game for slot 1 of level 1"},
      {R"({"kind": "settings", "type": "LevelData", "fields": {"Level": "Level1", "MiniGame": "templates/Empty.json"}})",
       "LevelController::StartLevel(): the template templates/Empty.json of level 1 has no mini-game on its root"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    LevelStage stage;
    stage.Write("templates/Empty.json", R"({"kind": "template", "root": {"name": "Empty"}})");
    stage.Write("settings/Level1.json", c.levelFile);
    stage.Build();
    try {
      stage.controller().StartLevel();
      // FAIL returns from the test instead of throwing, so the handler below sees only what
      // StartLevel threw.
      FAIL() << "the level started";
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
    EXPECT_EQ(stage.active(), nullptr);
    EXPECT_EQ(stage.engine->scenes().activeScene().rootCount(), 0) << "no instance is left behind";
  }
}

}  // namespace
}  // namespace palvex::testing
