// The lifting game played through its real template: the button pressed and released through the
// pointer, the marker's sweep, each lift outcome, the steps counter, the result, the revive and the
// tutorial.
#include <gtest/gtest.h>

#include "game/levels/haptic_broker.h"
#include "lifting_stage.h"
#include "platform/engine/scene_object.h"
#include "platform/render/camera.h"
#include "platform/sdk/haptics/haptics.h"

namespace palvex::testing {
namespace {

class LiftingGameTest : public ::testing::Test {
 protected:
  LiftingStage stage;
};

TEST_F(LiftingGameTest, LiftingEveryBoxWinsWithTheLastBoxsReason) {
  LiftingForkliftMiniGame& game = stage.Start(1);  // three normal boxes
  ASSERT_EQ(game.cargoes().size(), 3u);
  EXPECT_FALSE(stage.button().IsEnabled()) << "dead until the forklift reaches the first box";

  ASSERT_TRUE(stage.WaitForButton());
  stage.LiftWith(LiftingResult::Satisfied);
  EXPECT_FALSE(stage.button().IsEnabled()) << "the release commits and disables the button";
  ASSERT_TRUE(stage.WaitForButton());
  EXPECT_EQ(stage.markedSteps(), 1);

  stage.LiftWith(LiftingResult::Satisfied);
  ASSERT_TRUE(stage.WaitForButton());
  EXPECT_EQ(stage.markedSteps(), 2);
  EXPECT_EQ(stage.forklift().currentCargo(), game.cargoes()[2].get()) << "on to the third box";

  stage.LiftWith(LiftingResult::Ideal);
  ASSERT_TRUE(stage.WaitForResult());
  EXPECT_EQ(stage.results, 1);
  EXPECT_TRUE(stage.result->Win);
  EXPECT_EQ(stage.result->FailReason, "ideal_lifting");
  EXPECT_EQ(stage.result->StepName, "lifting_cargo");
  EXPECT_EQ(stage.result->GameType, MiniGameType::LiftingForklift);
  EXPECT_EQ(stage.result->ResultWindow, "WinMiniGameWindowController");
  EXPECT_FALSE(game.stepsCounter->container->activeSelf()) << "the counter hides after the win";
}

TEST(LiftingGame, EachFailedLiftEndsTheGameWithItsReason) {
  struct Case {
    LiftingResult lift;
    const char* reason;
  };
  for (Case c : {Case{LiftingResult::Overturn, "cargo_overturn"}, Case{LiftingResult::Deficiency, "insufficient_lifting_height"}}) {
    LiftingStage stage;
    stage.Start(1);
    ASSERT_TRUE(stage.WaitForButton());
    stage.LiftWith(c.lift);
    ASSERT_TRUE(stage.WaitForResult()) << c.reason;
    EXPECT_FALSE(stage.result->Win);
    EXPECT_EQ(stage.result->FailReason, c.reason);
    EXPECT_EQ(stage.result->ResultWindow, "FailMiniGameWindowController");
    EXPECT_EQ(stage.forklift().behaviour(), c.lift);
    stage.engine.Seconds(3);
    EXPECT_EQ(stage.results, 1) << "one result per ending";
  }
}

TEST_F(LiftingGameTest, AReviveTriesTheFailedBoxAgainAndPlayGoesOn) {
  LiftingForkliftMiniGame& game = stage.Start(1);
  ASSERT_TRUE(stage.WaitForButton());
  stage.LiftWith(LiftingResult::Ideal);
  ASSERT_TRUE(stage.WaitForButton());
  FallenCargo& second = *game.cargoes()[1];
  stage.LiftWith(LiftingResult::Overturn);
  ASSERT_TRUE(stage.WaitForResult());
  ASSERT_NE(second.crashedBox(), nullptr) << "the smashed model replaced the box";

  game.ContinueGame();
  stage.engine.Frames(1);
  EXPECT_EQ(second.crashedBox(), nullptr);
  EXPECT_TRUE(second.defaultBox->activeSelf());
  EXPECT_FALSE(stage.button().IsEnabled()) << "dead while the forklift comes back";
  stage.engine.Seconds(0.5);
  EXPECT_FALSE(stage.button().IsEnabled()) << "2 units at 3 units a second take 0.67 s";
  ASSERT_TRUE(stage.WaitForButton());
  EXPECT_NEAR(stage.forklift().transform().position().z, second.PreparationPoint().position().z, 1e-3);

  stage.LiftWith(LiftingResult::Ideal);
  ASSERT_TRUE(stage.WaitForButton());
  stage.LiftWith(LiftingResult::Satisfied);
  ASSERT_TRUE(stage.WaitForResult());
  EXPECT_TRUE(stage.result->Win);
  EXPECT_EQ(stage.result->FailReason, "satisfying_lifting");
}

TEST_F(LiftingGameTest, TheTutorialPausesTheMarkerUntilItIsGreenAndResetsWhenTheGameFails) {
  stage.Start(1, /*tutorial=*/true);
  ASSERT_TRUE(stage.WaitForButton());
  EXPECT_TRUE(stage.Showing("hold"));

  // Released before green: the sweep pauses and the hold hint comes back.
  stage.Press();
  EXPECT_FALSE(stage.Showing("hold"));
  stage.engine.Frames(3);
  stage.Release();
  float paused = stage.marker().Height();
  stage.engine.Frames(10);
  EXPECT_EQ(stage.marker().Height(), paused);
  EXPECT_TRUE(stage.Showing("hold"));
  EXPECT_TRUE(stage.button().IsEnabled());

  // Pressed again, it goes on from there and stops by itself in green.
  stage.Press();
  EXPECT_GE(stage.marker().Height(), paused);
  stage.engine.Seconds(1.5);
  EXPECT_EQ(stage.MarkerResult(), LiftingResult::Ideal);
  EXPECT_FALSE(stage.marker().sweepPlaying());
  EXPECT_TRUE(stage.Showing("release"));
  EXPECT_FALSE(stage.Showing("hold"));

  stage.Release();
  EXPECT_TRUE(stage.storage.completed.contains("this_tutorial"));
  EXPECT_FALSE(stage.Showing("release"));

  // The second box shows no hint; its failure resets the step all the same.
  ASSERT_TRUE(stage.WaitForButton());
  EXPECT_FALSE(stage.Showing("hold"));
  stage.LiftWith(LiftingResult::Overturn);
  ASSERT_TRUE(stage.WaitForResult());
  EXPECT_FALSE(stage.storage.completed.contains("this_tutorial"));
}

// A player who holds the button while the forklift drives up and lets go once it woke has not
// chosen a height: in play the box is not lifted at the marker's old height, in the tutorial the
// release pauses nothing and the next press sweeps.
TEST(LiftingGame, APressBegunOnTheDeadButtonDoesNotCountWhenReleasedAfterItWakes) {
  for (bool tutorial : {false, true}) {
    LiftingStage stage;
    stage.Start(1, tutorial);
    ASSERT_FALSE(stage.button().IsEnabled());
    stage.Press();
    ASSERT_TRUE(stage.WaitForButton());
    stage.Release();
    stage.engine.Frames(5);
    EXPECT_TRUE(stage.button().IsEnabled()) << "tutorial " << tutorial << ": the release committed a lift";
    EXPECT_EQ(stage.markedSteps(), 0);

    stage.Press();
    float start = stage.marker().Height();
    stage.engine.Frames(10);
    EXPECT_GT(stage.marker().Height(), start) << "tutorial " << tutorial << ": the next press does not sweep";
  }
}

TEST_F(LiftingGameTest, StoppingASelectionThatNeverRanReportsNothing) {
  for (bool tutorial : {false, true}) {
    stage.Start(1, tutorial);
    ASSERT_TRUE(stage.WaitForButton());
    EXPECT_FALSE(stage.marker().StopSelection());
    EXPECT_TRUE(stage.button().IsEnabled()) << "tutorial " << tutorial;
    EXPECT_FALSE(stage.marker().sweepPlaying());
  }
}

// A failure reads on screen: the breakdown's smoke puff plays inside the camera's view.
TEST_F(LiftingGameTest, TheBreakdownSmokeIsOnScreen) {
  stage.Start(1);
  ASSERT_TRUE(stage.WaitForButton());
  stage.LiftWith(LiftingResult::Deficiency);
  pv::SceneObject& smoke = stage.forklift().transform().Find("Smoke")->sceneObject();
  auto* camera = stage.forklift().sceneObject().parent()->GetComponentInChildren<pv::render::Camera>(true);
  glm::vec2 size = camera->targetSize();
  int shown = 0, outside = 0;
  for (int frame = 0; frame < 300 && !stage.result; ++frame) {
    stage.engine.Frames(1);
    if (!smoke.activeInHierarchy()) continue;
    ++shown;
    pv::Vec3 at = camera->WorldToScreenPoint(smoke.transform().position());
    if (at.z <= 0 || at.x < 0.1f * size.x || at.x > 0.9f * size.x || at.y < 0.1f * size.y || at.y > 0.9f * size.y) ++outside;
  }
  EXPECT_GT(shown, 0) << "no smoke";
  EXPECT_EQ(outside, 0) << "frames of " << shown << " the smoke was at or past the screen's edge";
}

TEST_F(LiftingGameTest, TheGameGoesAfterItsScopeEndedWithoutTouchingItsBus) {
  stage.Start(1, /*tutorial=*/true);
  ASSERT_TRUE(stage.WaitForButton());
  stage.Press();
  stage.EndScopeThenDestroy();  // every component that subscribed on the bus is disabled after it is gone
}

TEST(LiftingGame, TheSubLevelPicksTheLayoutInTurn) {
  // The shipped layouts: 3, 3, 4 and 5 boxes; the second and third start with a normal and a big box.
  struct Case {
    int subLevel;
    size_t boxes;
  };
  for (Case c : {Case{1, 3}, Case{3, 4}, Case{4, 5}, Case{5, 3}, Case{8, 5}}) {
    LiftingStage stage;
    EXPECT_EQ(stage.Start(c.subLevel).cargoes().size(), c.boxes) << "sub-level " << c.subLevel;
    EXPECT_EQ(stage.markedSteps(), 0);
  }
}

}  // namespace
}  // namespace palvex::testing
