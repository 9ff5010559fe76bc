// The control panel through the engine's pointer input: the joystick's deflection, its return and
// its gating; the fork button's one press at a time.
#include <gtest/gtest.h>

#include "driver_stage.h"
#include "platform/canvas/canvas_system.h"

namespace palvex::driver::testing {
namespace {

TEST(PanelJoystick, ADragBecomesADeflectionMeasuredOnTheScreenWidth) {
  DriverStage stage;
  stage.storage.SkipTutorial();
  stage.Start(1);
  float full = pv::canvas::CanvasSystem::Of(stage.engine.engine()).screenSize().x * 0.12f;  // swipeSidePercent
  ASSERT_FLOAT_EQ(stage.Joystick().SwipePercent(), 0.12f);
  struct Case {
    pv::Vec2 drag;
    pv::Vec3 position;
  } cases[] = {{{full, 0}, {1, 0, 0}}, {{3 * full, 0}, {1, 0, 0}}, {{0, full / 2}, {0, 0.5f, 0}}, {{-full / 4, -2 * full}, {-0.25f, -1, 0}}};
  for (const Case& c : cases) {
    stage.DragStick(c.drag);
    stage.engine.Frames(1);
    EXPECT_NEAR(stage.Joystick().Position().x, c.position.x, 1e-4f) << c.drag.x << ", " << c.drag.y;
    EXPECT_NEAR(stage.Joystick().Position().y, c.position.y, 1e-4f) << c.drag.x << ", " << c.drag.y;
  }
  // A second press while held changes nothing: the drag still counts from the first.
  stage.Joystick().InputDown();
  stage.engine.Frames(1);
  EXPECT_NEAR(stage.Joystick().Position().y, -1, 1e-4f);
}

TEST(PanelJoystick, AReleaseGlidesBackAndANewPressStopsTheGlide) {
  DriverStage stage;
  stage.storage.SkipTutorial();
  stage.Start(1);
  stage.Stick(1, 0);
  stage.engine.Frames(1);
  stage.ReleaseStick();
  EXPECT_FALSE(stage.Joystick().IsUsed());
  stage.Wait(0.08);
  float halfway = stage.Joystick().Position().x;
  EXPECT_GT(halfway, 0);
  EXPECT_LT(halfway, 1);
  // Pressed again: the glide stops and the new press counts from its own tap point.
  stage.Stick(0, 0);
  stage.Wait(0.3);
  EXPECT_EQ(stage.Joystick().Position(), pv::Vec3(0, 0, 0));
  stage.Stick(0.5f, 0);
  stage.engine.Frames(1);
  EXPECT_NEAR(stage.Joystick().Position().x, 0.5f, 1e-4f);
  stage.ReleaseStick();
  stage.Wait(0.25);
  EXPECT_EQ(stage.Joystick().Position(), pv::Vec3(0, 0, 0));

  stage.Joystick().ChangeInteractable(false);
  stage.Stick(1, 1);
  stage.engine.Frames(2);
  EXPECT_FALSE(stage.Joystick().IsUsed());
  EXPECT_EQ(stage.Joystick().Position(), pv::Vec3(0, 0, 0));
}

TEST(PanelButton, OnePressAtATimeRaisesAndLowersTheFork) {
  DriverStage stage;
  stage.storage.SkipTutorial();
  stage.Start(1);
  int presses = 0;
  stage.ForkButton().PressOnButton.Subscribe([&](bool) { ++presses; });
  EXPECT_TRUE(stage.Shown("Panel/ForkButton/Cap/Up"));

  stage.TapFork();  // raises
  stage.TapFork();  // during the button's own animation: nothing
  EXPECT_EQ(presses, 1);
  EXPECT_TRUE(stage.ForkButton().State());
  EXPECT_TRUE(stage.Shown("Panel/ForkButton/Cap/Down"));
  stage.Wait(0.25);  // the button is ready again, the fork still moving: the press is ignored
  stage.TapFork();
  EXPECT_EQ(presses, 2);
  EXPECT_TRUE(stage.ForkButton().State());
  stage.Wait(0.3);
  EXPECT_FLOAT_EQ(stage.ForkHeight(), 1.7f);

  stage.TapFork();  // lowers
  stage.Wait(0.6);
  EXPECT_FLOAT_EQ(stage.ForkHeight(), 0.4f);
  EXPECT_FALSE(stage.ForkButton().State());

  // Disabling a ready button raises one last press with the face it shows.
  stage.Wait(0.3);
  bool last = true;
  stage.ForkButton().PressOnButton.Subscribe([&](bool state) { last = state; });
  stage.ForkButton().ChangeInteractable(false);
  EXPECT_EQ(presses, 4);
  EXPECT_FALSE(last);
  stage.TapFork();
  EXPECT_EQ(presses, 4);
  // ... and stays disabled once the cap of that last press is back up.
  stage.Wait(0.5);
  EXPECT_FALSE(stage.ForkButton().interactable());
  stage.TapFork();
  EXPECT_EQ(presses, 4);
}

}  // namespace
}  // namespace palvex::driver::testing
