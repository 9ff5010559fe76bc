/*
 * Plays sequences of linear float tweens on a headless engine and samples the values after a
 * counted number of 0.1 s frames. World holds the engine, the two values and a trace of callback
 * names, so a test builds a timeline, runs frames, then compares values and the order of
 * callbacks. The cases cover placement on the timeline, looping, control of the whole sequence and
 * the tweens a sequence refuses.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/test_engine.h"
#include "platform/engine/scene_object.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/property_tweens.h"

namespace {

using pv::tween::Ease;
using pv::tween::LoopMode;
using pv::tween::Sequence;
using pv::tween::Tween;

pv::EngineConfig TenthSecondFrames() {
  pv::EngineConfig config;
  config.headlessFrameTime = 0.1;
  return config;
}

// Two values tweened linearly by sequences, sampled every 0.1 s frame.
struct World {
  pv::testing::TestEngine engine{TenthSecondFrames()};
  float a = 0, b = 0;
  std::vector<std::string> trace;

  // Uses up the first frame, which carries no time, so that n later frames are n * 0.1 s.
  World() { engine.Frames(1); }
  Tween A(float end, float duration) { return Linear(a, end, duration); }
  Tween B(float end, float duration) { return Linear(b, end, duration); }
  static Tween Linear(float& value, float end, float duration) {
    // The getter and setter hold a reference to the float, so the value must outlive the tween.
    return pv::tween::Property([&value] { return value; }, [&value](float v) { value = v; }, end, duration)
        .Eased(Ease::Linear);
  }
  std::function<void()> Note(std::string text) {
    return [this, text] { trace.push_back(text); };
  }
};

TEST(SequenceTest, TweensIntervalsAndCallbacksKeepTheirPlacesOnTheTimeline) {
  World w;
  Sequence s;
  s.Call(w.Note("start"))
      .Then(w.A(10, 1).WhenComplete(w.Note("a done")))
      .With(w.B(5, 0.5f))
      .Wait(0.5f)
      .Call(w.Note("after the interval"))
      .Then(w.A(0, 1))
      .At(2.f, w.B(0, 0.5f))
      .CallAt(0.25f, w.Note("at 0.25"));
  s.WhenComplete(w.Note("sequence done"));
  // a runs 0 to 1 s with b beside it, the interval ends at 1.5 s, and a's way back ends at 2.5 s.
  // The b tween placed at 2 s also ends there, so it adds nothing to the length.
  EXPECT_FLOAT_EQ(s.duration(), 2.5f);

  w.engine.Frames(5);  // 0.5 s
  EXPECT_NEAR(w.a, 5, 1e-4f);
  EXPECT_EQ(w.trace, (std::vector<std::string>{"start", "at 0.25"}));
  w.engine.Frames(10);  // 1.5 s: a done, the interval over
  EXPECT_NEAR(w.a, 10, 1e-4f);
  EXPECT_EQ(w.trace.back(), "after the interval");
  w.engine.Frames(5);  // 2.0 s: half way back
  EXPECT_NEAR(w.a, 5, 1e-4f);
  EXPECT_NEAR(w.b, 5, 1e-4f);
  w.engine.Frames(5);
  EXPECT_FLOAT_EQ(w.a, 0);
  EXPECT_FLOAT_EQ(w.b, 0);
  EXPECT_EQ(w.trace, (std::vector<std::string>{"start", "at 0.25", "a done", "after the interval", "sequence done"}));
}

TEST(SequenceTest, ALaterTweenStartsFromWhereTheEarlierOneLeftTheValue) {
  World w;
  w.a = 2;
  Sequence s;
  // LeadIn shifts what was already added: the tweens now run from 0.3 to 0.8 s and from 0.8 to 1.3
  // s.
  s.Then(w.A(4, 0.5f)).Then(w.A(8, 0.5f)).LeadIn(0.3f);
  w.engine.Frames(3);
  EXPECT_FLOAT_EQ(w.a, 2) << "nothing moves during the prepended interval";
  w.engine.Frames(5 + 2);  // 0.2 s into the second tween, which starts at 4
  EXPECT_NEAR(w.a, 4 + 4 * 0.4f, 1e-4f);
}

TEST(SequenceTest, LoopsRewindEveryChildOrPlayTheTimelineBackwards) {
  struct Case {
    LoopMode type;
    int frames;
    float a, b;
    int aCompletions;
  };
  // a: 0 -> 10 in 0.5 s, then b: 0 -> 10 in 0.5 s; two loops.
  for (Case c : {Case{LoopMode::Restart, 13, 6, 0, 1}, Case{LoopMode::Yoyo, 13, 10, 4, 1},
                 Case{LoopMode::Yoyo, 18, 4, 0, 1}, Case{LoopMode::Restart, 20, 10, 10, 2}}) {
    World w;
    int aDone = 0;
    Sequence s;
    s.Then(w.A(10, 0.5f).WhenComplete([&] { ++aDone; })).Then(w.B(10, 0.5f)).Looped(2, c.type);
    w.engine.Frames(c.frames);
    std::string name = std::string(c.type == LoopMode::Yoyo ? "yoyo" : "restart") + " after " + std::to_string(c.frames);
    EXPECT_NEAR(w.a, c.a, 1e-3f) << name;
    EXPECT_NEAR(w.b, c.b, 1e-3f) << name;
    EXPECT_EQ(aDone, c.aCompletions) << name;
  }
}

TEST(SequenceTest, KillPauseAndAwaitWorkOnTheWholeSequence) {
  World w;
  bool done = false;
  Sequence s;
  s.Then(w.A(10, 1)).Then(w.B(10, 1)).WhenComplete([&] { done = true; });
  pv::Task<void> finished = s.AsTask();
  w.engine.Frames(5);
  s.Pause();
  w.engine.Frames(5);
  EXPECT_NEAR(w.a, 5, 1e-4f);
  s.Resume();
  w.engine.Frames(2);
  // At 0.7 s of played time a is under way and b has not begun. Completing the kill still takes
  // both to their end values, runs the callback and ends the task.
  s.Kill(true);
  EXPECT_FLOAT_EQ(w.a, 10);
  EXPECT_FLOAT_EQ(w.b, 10);
  EXPECT_TRUE(done);
  EXPECT_TRUE(finished.IsCompletedSuccessfully());

  Sequence killed;
  bool killedDone = false;
  killed.Then(w.A(0, 1)).WhenComplete([&] { killedDone = true; });
  w.engine.Frames(2);
  // A plain kill leaves a where 0.2 s of the way from 10 to 0 brought it, at 8, and drops the
  // completion callback.
  killed.Kill();
  w.engine.Frames(20);
  EXPECT_FALSE(killedDone);
  EXPECT_NEAR(w.a, 8, 1e-4f);
}

TEST(SequenceTest, OnlyFreshTweensCanBeNested) {
  World w;
  Tween running = w.A(1, 1);
  w.engine.Frames(1);
  Sequence s;
  EXPECT_THROW(s.Then(running), std::logic_error);
  // An endless tween has no end, so nothing could be placed after it.
  EXPECT_THROW(s.Then(w.B(1, 1).Looped(-1)), std::logic_error);
  Tween fresh = w.B(1, 1);
  s.Then(fresh);
  Sequence other;
  // Caught by hand because the text matters: it must name With, the call that was made.
  try {
    other.With(fresh);
    FAIL();
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "Sequence::With(): the tween is already in a sequence");
  }
}

}  // namespace
