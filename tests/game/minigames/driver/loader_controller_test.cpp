// The loader's throttle and steering, on a bare loader (no wheels): the dead zone, the stepping
// toward the joystick and the layouts by sub-level.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "common/test_engine.h"
#include "game/minigames/driver/loader_controller.h"
#include "platform/engine/scene_object.h"

namespace palvex::driver {
namespace {

TEST(LoaderController, UpdateValueStepsTowardTheTargetAndMaySwingAroundIt) {
  struct Case {
    float target, step;
    std::vector<float> expected;  // after each step, from 0
  } cases[] = {
      {1.0f, 0.25f, {0.25f, 0.5f, 0.75f, 1.0f, 1.0f}},
      {0.5f, 0.3f, {0.3f, 0.6f, 0.3f, 0.6f}},  // never within 0.1: swings for ever
      {-1.0f, 0.5f, {-0.5f, -1.0f, -1.0f}},
      {0.05f, 0.3f, {0.05f}},  // within 0.1: onto the target at once
  };
  for (const Case& c : cases) {
    float value = 0;
    for (size_t i = 0; i < c.expected.size(); ++i) {
      value = LoaderController::UpdateValue(c.target, c.step, value);
      EXPECT_NEAR(value, c.expected[i], 1e-5f) << "target " << c.target << " step " << c.step << " after " << i + 1;
    }
  }
}

class BareLoader : public ::testing::Test {
 protected:
  BareLoader() {
    settings.joystickEffect = 0.2f;
    settings.turnStep = 0.25f;
    settings.speedStep = 0.5f;
    pv::SceneObject& object = t->CreateObject("Loader");
    view = &object.AddComponent<LoaderView>();
    loader.emplace(*view, settings);
  }
  pv::testing::TestEngine t;
  DriverMiniGameSettings settings;
  LoaderView* view = nullptr;
  std::optional<LoaderController> loader;
};

TEST_F(BareLoader, SteeringHasADeadZoneThrottleHasNone) {
  loader->Accelerate(0.2f, 0.05f);  // steering exactly at the dead zone
  EXPECT_EQ(loader->Rotating(), 0);
  EXPECT_EQ(loader->Speed(), 0.05f);
  loader->Accelerate(0.21f, 0);  // just past it: one turn step
  EXPECT_EQ(loader->Rotating(), 0.25f);
  loader->Accelerate(-1, 0);
  loader->Accelerate(-1, 0);
  EXPECT_EQ(loader->Rotating(), -0.25f);
}

TEST_F(BareLoader, ReleasingTheStickBringsThrottleAndSteeringBackStepByStep) {
  for (int i = 0; i < 4; ++i) loader->Accelerate(-1, 1);
  EXPECT_EQ(loader->Rotating(), -1);
  EXPECT_EQ(loader->Speed(), 1);
  loader->Accelerate(0, 0);
  EXPECT_EQ(loader->Rotating(), -0.75f);
  EXPECT_EQ(loader->Speed(), 0.5f);
  for (int i = 0; i < 3; ++i) loader->Accelerate(0, 0);
  EXPECT_EQ(loader->Rotating(), 0);
  EXPECT_EQ(loader->Speed(), 0);
}

TEST(DriverMiniGameSettings, SubLevelsPlayTheLayoutsInTurn) {
  DriverMiniGameSettings settings;
  EXPECT_THROW(settings.LevelFor(1), std::logic_error);
  settings.levels = {{1, 1, 1}, {2, 2, 2}, {3, 3, 3}};
  for (auto [subLevel, loaderId] : std::vector<std::pair<int, int>>{{1, 1}, {2, 2}, {3, 3}, {4, 1}, {7, 1}, {9, 3}}) {
    EXPECT_EQ(settings.LevelFor(subLevel).loaderId, loaderId) << "sub-level " << subLevel;
  }
}

}  // namespace
}  // namespace palvex::driver
