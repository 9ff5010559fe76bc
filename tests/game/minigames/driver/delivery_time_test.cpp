// The driver game delivered by a player with a person's timing (a quarter second to react, a
// thumb's drag on the stick) on every layout, without the hints: with the loader's speed, its grip
// in turns and the stick's travel tuned, each delivery is won well inside 40 s of play.
#include <gtest/gtest.h>

#include <optional>

#include "autoplay/uneven_frames.h"
#include "driver_stage.h"

namespace palvex::driver::testing {
namespace {

// Each layout delivered by a player with a person's timing, within 40 s of play; under a real
// clock's uneven frames (the loader moves in physics steps and the pilot steers by what they did)
// as under the even virtual clock.
void DeliverEveryLayout(bool unevenFrames) {
  for (int subLevel = 1; subLevel <= 3; ++subLevel) {
    DriverStage stage;
    stage.storage.SkipTutorial();
    stage.SetHands({});
    stage.Start(subLevel);
    std::optional<autoplay::UnevenFrames> uneven;
    if (unevenFrames) uneven.emplace(stage.engine.engine());
    double start = stage.engine->time().time;
    ASSERT_TRUE(stage.Play(60)) << "layout " << subLevel << ": no result in a minute";
    EXPECT_TRUE(stage.result->Win) << "layout " << subLevel << ": " << stage.result->FailReason;
    EXPECT_LT(stage.engine->time().time - start, 40) << "layout " << subLevel;
  }
}

TEST(DriverDelivery, EveryLayoutIsDeliveredWellUnderAMinuteWithHumanTiming) { DeliverEveryLayout(false); }

TEST(DriverDelivery, UnevenFramesDeliverEveryLayoutAsWell) { DeliverEveryLayout(true); }

// Every turn of the wheels rebuilds their hinges: built where a wheel had sagged under load, the
// sag added up until the loader sat on its belly and neither drove nor turned.
TEST(DriverDelivery, LongSteeringKeepsTheWheelsUnderTheLoader) {
  DriverStage stage;
  stage.storage.SkipTutorial();
  stage.Start(2);
  pv::Vec3 rest = stage.Object("Loader/WheelRearLeft").transform().localPosition();
  for (int turn = 0; turn < 40; ++turn) {
    stage.Stick(turn % 2 ? 1.f : -1.f, 0.6f);
    stage.Wait(0.5);
  }
  stage.ReleaseStick();
  pv::Vec3 now = stage.Object("Loader/WheelRearLeft").transform().localPosition();
  EXPECT_LT(glm::length(now - rest), 0.05f) << "the rear wheel sagged by " << glm::length(now - rest);
  EXPECT_GT(stage.Loader().transform().position().y, -0.05f) << "the loader sank";
}

}  // namespace
}  // namespace palvex::driver::testing
