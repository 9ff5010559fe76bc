/*
 * Calls the vibration broker and the controller above it on a headless engine, then compares what
 * reached the engine's Haptics record. The broker's functions are static and take no engine, so a
 * TestEngine has to exist before they are called. Time moves just where a test runs frames or
 * seconds, which decides whether two calls share a frame.
 */
#include <gtest/gtest.h>

#include "common/test_engine.h"
#include "game/levels/haptic_broker.h"
#include "game/levels/vibration_controller.h"

namespace palvex {
namespace {

using pv::sdk::Haptics;
using pv::sdk::HapticType;

// Keeps the order of play and leaves out the frames, so a dropped call shows as a missing entry.
std::vector<HapticType> Played(pv::Engine& engine) {
  std::vector<HapticType> types;
  for (const Haptics::Played& p : Haptics::Get(engine).played()) types.push_back(p.type);
  return types;
}

TEST(HapticBrokerTest, AtMostOneSingleVibrationPlaysPerFrame) {
  pv::testing::TestEngine engine;
  engine.Frames(1);
  HapticBroker::Vibrate(HapticType::LightImpact);
  HapticBroker::Vibrate(HapticType::MediumImpact);  // same frame: dropped
  engine.Frames(1);
  HapticBroker::Vibrate(HapticType::MediumImpact);
  EXPECT_EQ(Played(engine.engine()), (std::vector{HapticType::LightImpact, HapticType::MediumImpact}));
  // One frame ran before the first call and one more before the third, so the second entry carries
  // frame 2.
  EXPECT_EQ(Haptics::Get(engine.engine()).played()[1].frame, 2);
}

TEST(HapticBrokerTest, WhileDisabledNothingPlaysAndTheThrottleKeepsItsTime) {
  pv::testing::TestEngine engine;
  engine.Frames(1);
  HapticBroker::SetVibrationDisabled(true);
  HapticBroker::Vibrate(HapticType::LightImpact);
  HapticBroker::Vibrate(HapticType::LightImpact, 0.01);
  HapticBroker::CancelAll();  // nothing played yet: nothing to cancel
  EXPECT_TRUE(Played(engine.engine()).empty());
  EXPECT_EQ(Haptics::Get(engine.engine()).cancellations(), 0);

  HapticBroker::SetVibrationDisabled(false);
  HapticBroker::Vibrate(HapticType::LightImpact);  // same frame, but the dropped call set no time
  // Plays in the same frame as LightImpact because a call with a period has a throttle of its own.
  HapticBroker::Vibrate(HapticType::HeavyImpact, 0.01);
  EXPECT_EQ(Played(engine.engine()), (std::vector{HapticType::LightImpact, HapticType::HeavyImpact}));
  HapticBroker::CancelAll();
  EXPECT_EQ(Haptics::Get(engine.engine()).cancellations(), 1);
}

TEST(HapticBrokerTest, LoopedVibrationsKeepTheirOwnPeriodAndTime) {
  pv::testing::TestEngine engine;
  engine.Seconds(1);
  HapticBroker::Vibrate(HapticType::Selection, 0.5);
  HapticBroker::Vibrate(HapticType::LightImpact);  // the single throttle is separate
  engine.Seconds(0.25);
  HapticBroker::Vibrate(HapticType::Selection, 0.5);  // too soon
  // 0.25 + 0.3 = 0.55 s since the first play, past the period of 0.5. Had the dropped call
  // restarted the period, just 0.3 s would have passed.
  engine.Seconds(0.3);
  HapticBroker::Vibrate(HapticType::Selection, 0.5);
  EXPECT_EQ(Played(engine.engine()), (std::vector{HapticType::Selection, HapticType::LightImpact, HapticType::Selection}));
}

TEST(HapticBrokerTest, EachEngineStartsWithVibrationOn) {
  {
    pv::testing::TestEngine engine;
    // The switch is reached through static calls, so it must not outlast the engine of this inner
    // block.
    HapticBroker::SetVibrationDisabled(true);
  }
  pv::testing::TestEngine engine;
  EXPECT_FALSE(HapticBroker::VibrationDisabled());
}

TEST(VibrationControllerTest, TheChoiceIsThePreferenceAndGatesPlaying) {
  pv::testing::TestEngine engine;
  VibrationController controller;
  controller.Initialize();
  EXPECT_TRUE(controller.IsVibrationEnabled());  // no preference: on

  controller.PlayVibration(HapticType::Success, false);
  controller.PlayVibration(HapticType::Success, true);
  controller.SetVibrationEnabled(false);
  controller.PlayVibration(HapticType::Failure, true);
  EXPECT_EQ(Played(engine.engine()), std::vector{HapticType::Success});

  // A second Prefs object on the same file shows that the choice was written. The default of -1
  // tells a missing key from a stored 0.
  pv::Prefs reread(engine->prefs().file());
  EXPECT_EQ(reread.GetInt("isVibrationEnabledKey", -1), 0);
  VibrationController next;
  next.Initialize();
  EXPECT_FALSE(next.IsVibrationEnabled());
}

}  // namespace
}  // namespace palvex
