/*
 * Tests the engine's frame loop and a few services beside it: text formatting, saved preferences
 * and the opening of addresses. The frame tests add hooks to phases and read back what ran,
 * relying on a headless clock that moves 1/60 s per frame whatever the real time. Fixed steps of
 * 0.02 s are run as that clock passes them, so a frame may hold none. The service tests start
 * engines on a temporary directory or replace the opener, to keep the outside world out.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "common/test_engine.h"
#include "platform/engine/format.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_object.h"

namespace {

using pv::FramePhase;

TEST(FrameTest, PhasesRunInTheDocumentedOrderWithFixedStepsFirst) {
  pv::testing::TestEngine engine;
  std::vector<std::string> order;
  // Listed out of frame order, so the result cannot pass merely because hooks ran in the order
  // they were added.
  const std::pair<FramePhase, const char*> phases[] = {
      {FramePhase::EndOfFrame, "end"},          {FramePhase::LateUpdate, "late"},
      {FramePhase::Resume, "resume"},           {FramePhase::Update, "update"},
      {FramePhase::PointerRouting, "pointer"},  {FramePhase::AfterPhysicsStep, "after-physics"},
      {FramePhase::PhysicsStep, "physics"},     {FramePhase::BeforePhysicsStep, "before-physics"},
      {FramePhase::PumpEvents, "events"},       {FramePhase::Render, "render"},
  };
  for (auto [phase, name] : phases) engine->AddHook(phase, [&order, name = name] { order.push_back(name); });

  engine.Frames(2);  // the second frame holds the first 0.02 s step
  // The first frame lasts 1/60 s, less than one step, so it runs only events, pointer, update,
  // resume, late and end. Those six entries are skipped.
  std::vector<std::string> secondFrame(order.begin() + 6, order.end());
  EXPECT_EQ(secondFrame, (std::vector<std::string>{"events", "before-physics", "physics", "after-physics", "pointer",
                                                   "update", "resume", "late", "end"}))
      << "render hooks do not run headless";
}

TEST(FrameTest, HooksRunByOrderThenByAddingAndCanBeRemovedMidPhase) {
  pv::testing::TestEngine engine;
  std::string trace;
  // Captured by reference, because the id is known only after the hook that removes it has been
  // added.
  int second = 0;
  engine->AddHook(FramePhase::Update, [&] { trace += "b"; }, 5);
  engine->AddHook(FramePhase::Update, [&] {
    trace += "a";
    engine->RemoveHook(second);
  }, -1);
  // Shares order 5 with "b" and would run after it, but the hook at -1 removes it first, so "x"
  // never appears. In the second frame that hook removes the same id again, without effect.
  second = engine->AddHook(FramePhase::Update, [&] { trace += "x"; }, 5);
  engine.Frames(2);
  EXPECT_EQ(trace, "abab");
}

TEST(FrameTest, HeadlessClockAdvancesByTheFrameTimeAndFixedStepsKeepPace) {
  pv::testing::TestEngine engine;
  int steps = 0;
  engine->AddHook(FramePhase::PhysicsStep, [&] {
    ++steps;
    EXPECT_TRUE(engine->time().inFixedStep);
    // Within a step, deltaTime is the fixed step and not the frame's time.
    EXPECT_DOUBLE_EQ(engine->time().deltaTime, pv::Time::kFixedDeltaTime);
  });
  engine.Frames(60);
  EXPECT_NEAR(engine->time().time, 1.0, 1e-9);
  EXPECT_NEAR(engine->time().unscaledTime, 1.0, 1e-9);
  // 60 frames of 1/60 s make 1 s, and 1 s holds 50 steps of 0.02 s.
  EXPECT_EQ(steps, 50);
  EXPECT_EQ(engine->time().frameCount, 60);

  engine->SetTimeScale(0.5);
  engine.Frames(60);
  EXPECT_NEAR(engine->time().time, 1.5, 1e-9);
  EXPECT_NEAR(engine->time().unscaledTime, 2.0, 1e-9);
  // At half speed the next 60 frames add 0.5 s of scaled time, so 25 more steps, while unscaled
  // time gains a full second.
  EXPECT_EQ(steps, 75);
}

TEST(FrameTest, QuitStopsTheRunAfterTheCurrentFrame) {
  pv::testing::TestEngine engine;
  engine->AddHook(FramePhase::Update, [&] {
    // Quitting in the middle of frame 3 lets that frame finish and starts no fourth; nothing else
    // ends Run here.
    if (engine->time().frameCount == 3) engine->Quit();
  });
  engine->Run();
  EXPECT_EQ(engine->time().frameCount, 3);
}

TEST(FormatTest, ReplacesNumberedPlaceholders) {
  EXPECT_EQ(pv::Format("LEVEL {0}", 12), "LEVEL 12");
  EXPECT_EQ(pv::Format("{1}-{0}-{1}", "a", 2.5), "2.5-a-2.5");
  // An index with no argument stays in the text as written, as does a name in braces.
  EXPECT_EQ(pv::Format("{0} and {2}", "x"), "x and {2}");
  EXPECT_EQ(pv::Format("{name}"), "{name}");
}

TEST(PrefsTest, PersistsAcrossEnginesAndSurvivesACorruptFile) {
  pv::testing::TempDir dir;
  {
    // The block destroys the first engine before the second one reads the directory, so the values
    // can come only from the file.
    pv::testing::TestEngine engine({.dataDirectory = dir.path()});
    engine->prefs().SetInt("isVibrationEnabledKey", 0);
    engine->prefs().SetString("name", "Ana");
    engine->prefs().SetFloat("volume", 0.25f);
    ASSERT_TRUE(engine->prefs().Save());
  }
  {
    pv::testing::TestEngine engine({.dataDirectory = dir.path()});
    EXPECT_EQ(engine->prefs().GetInt("isVibrationEnabledKey", 1), 0);
    EXPECT_EQ(engine->prefs().GetString("name"), "Ana");
    EXPECT_FLOAT_EQ(engine->prefs().GetFloat("volume"), 0.25f);
    EXPECT_EQ(engine->prefs().GetInt("name", 7), 7) << "a value of another type reads as the fallback";
  }
  // The temporary stream closes at the end of this statement, so the broken text is on disk before
  // the next engine starts.
  std::ofstream(dir.path() / "prefs.json") << "{ not json";
  // Capturing begins before the engine is made, so an error logged during its start is counted.
  pv::LogCapture log;
  pv::testing::TestEngine engine({.dataDirectory = dir.path()});
  EXPECT_FALSE(engine->prefs().HasKey("name"));
  EXPECT_EQ(log.Count(pv::LogLevel::Error, "prefs.json"), 1);
}

TEST(DeviceTest, OpensOnlyWebAndMailAddresses) {
  pv::testing::TestEngine engine;
  std::vector<std::string> opened;
  // Replaces the real opener, so no browser starts and the test sees which addresses get through.
  engine->device().SetUrlOpener([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  pv::LogCapture log;
  EXPECT_TRUE(engine->device().OpenUrl("https://example.org/app"));
  EXPECT_TRUE(engine->device().OpenUrl("mailto:help@example.org?subject=Hi"));
  EXPECT_FALSE(engine->device().OpenUrl("file:///etc/passwd"));
  EXPECT_FALSE(engine->device().OpenUrl("javascript:alert(1)"));
  // The two refused addresses never reached the opener, and each left one warning.
  EXPECT_EQ(opened.size(), 2u);
  EXPECT_EQ(log.Count(pv::LogLevel::Warning, "refused"), 2);
}

}  // namespace
