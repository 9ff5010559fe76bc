/*
 * Runs an engine for three frames and checks its count.
 */
#include <gtest/gtest.h>

#include "common/test_engine.h"
#include "platform/engine/scene_object.h"

TEST(EngineSmoke, RunsFrames) {
  pv::testing::TestEngine engine;
  engine.Frames(3);
  EXPECT_EQ(engine->time().frameCount, 3);
}
