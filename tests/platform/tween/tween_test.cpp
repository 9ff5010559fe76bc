/*
 * Runs single tweens on a headless engine with 0.1 s frames and compares the tweened values with
 * ones worked out from the ease, the delay and the loop mode. A test starts a tween on a
 * transform, a component or a getter and setter pair, advances whole frames, then reads the value,
 * the handle's state and a count of callbacks. The tween system drives the tweens, so a handle may
 * be dropped and its tween still runs. Killing, destroying the target, awaiting and misuse of a
 * handle are covered as well.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/test_engine.h"
#include "platform/engine/scene_object.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tween_system.h"
#include "platform/tween/property_tweens.h"

namespace {

using pv::Vec3;
using pv::tween::Ease;
using pv::tween::LoopMode;
using pv::tween::Tween;

pv::EngineConfig FrameTime(double seconds) {
  pv::EngineConfig config;
  config.headlessFrameTime = seconds;
  return config;
}

// A scene object and a frame clock of 0.1 s, so that times in tests are whole frames.
struct World {
  // Member order matters: the engine must exist before the object made in it, and the object
  // before the reference to its transform.
  pv::testing::TestEngine engine{FrameTime(0.1)};
  pv::SceneObject& object = engine->CreateObject("Box");
  pv::Transform& transform = object.transform();

  World() { engine.Frames(1); }  // the first frame has no time
  float x() const { return transform.localPosition().x; }
};

TEST(TweenTest, MovesAlongItsEaseAndCompletesOnceAtTheEnd) {
  World w;
  int completions = 0;
  Tween tween = pv::tween::LocalPositionX(w.transform, 10, 1).WhenComplete([&] { ++completions; });
  w.engine.Frames(5);
  // Out-quad at 0.5 is 1 - 0.5 * 0.5 = 0.75, so x is 7.5 of 10.
  EXPECT_NEAR(w.x(), 7.5f, 1e-4f) << "the default ease is out-quad";
  EXPECT_TRUE(tween.playing());
  w.engine.Frames(5);
  EXPECT_FLOAT_EQ(w.x(), 10);
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(tween.completed());
  EXPECT_FALSE(tween.running());
  w.engine.Frames(3);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(pv::tween::Current().runningCount(), 0);
}

TEST(TweenTest, DelayWaitsAndTheStartValueIsReadWhenItEnds) {
  World w;
  pv::tween::LocalPositionX(w.transform, 10, 1).Delayed(0.5f).Eased(Ease::Linear);
  w.engine.Frames(3);
  EXPECT_FLOAT_EQ(w.x(), 0);
  w.transform.SetLocalPosition({4, 0, 0});  // moved during the delay: the tween starts from here
  // Two frames use up the rest of the delay and five play half of the tween, from 4 towards 10,
  // which gives 7. A start value read at creation would give 5.
  w.engine.Frames(2 + 5);
  EXPECT_NEAR(w.x(), 7, 1e-4f);
}

TEST(TweenTest, KillStopsWithoutCompletingUnlessAskedTo) {
  struct Case {
    const char* name;
    bool complete;
    bool byTarget;
  };
  // The two ways to kill must agree: with or without completing, a kill through the target does
  // what a kill through the handle does.
  for (Case c : {Case{"by handle", false, false}, Case{"by handle, completing", true, false},
                 Case{"by target", false, true}, Case{"by target, completing", true, true}}) {
    World w;
    int completions = 0;
    Tween tween = pv::tween::LocalPositionX(w.transform, 10, 1).Eased(Ease::Linear).WhenComplete([&] { ++completions; });
    // Taken before the kill, so that the check at the end is about a task that was already
    // waiting.
    pv::Task<void> done = tween.AsTask();
    w.engine.Frames(3);
    if (c.byTarget) {
      EXPECT_EQ(pv::tween::Kill(w.transform, c.complete), 1) << c.name;
    } else {
      tween.Kill(c.complete);
    }
    // Ten more frames would carry a surviving tween past its end, so x staying at 3 shows that the
    // kill held.
    w.engine.Frames(10);
    EXPECT_NEAR(w.x(), c.complete ? 10.f : 3.f, 1e-4f) << c.name;
    EXPECT_EQ(completions, c.complete ? 1 : 0) << c.name;
    EXPECT_TRUE(done.IsCompletedSuccessfully()) << c.name << ": a killed tween's task ends too";
  }
}

TEST(TweenTest, KillByTargetLeavesOtherTargetsAlone) {
  World w;
  pv::SceneObject& other = w.engine->CreateObject("Other");
  float value = 0;
  pv::tween::LocalScale(w.transform, 2, 1);
  pv::tween::LocalPositionY(w.transform, 2, 1);
  pv::tween::LocalPositionY(other.transform(), 2, 1);
  pv::tween::Property([&] { return value; }, [&](float v) { value = v; }, 1.f, 1);
  // Counts the scale and the position tween of this object. The other object's tween and the one
  // over a plain value have different targets and play on.
  EXPECT_EQ(pv::tween::Kill(w.object), 2) << "an object's kill includes its transform's tweens";
  EXPECT_EQ(pv::tween::Kill(w.transform), 0);
  w.engine.Frames(10);
  EXPECT_FLOAT_EQ(other.transform().localPosition().y, 2);
  EXPECT_FLOAT_EQ(value, 1);
  // The kill came before any frame, so the scale never left its starting value.
  EXPECT_FLOAT_EQ(w.transform.localScale().x, 1);
}

TEST(TweenTest, LoopsRestartOrGoBackAndForth) {
  struct Case {
    int loops;
    LoopMode type;
    int frames;  // of 0.1 s, on a linear 0 -> 10 tween of 1 s
    float x;
    bool complete;
  };
  // 13 frames are 0.3 s into the second loop: 3 when restarting, 7 when going back. An even number
  // of Yoyo loops ends at the start value and an odd number at the end value. With -1 the tween
  // never ends: 1004 frames are 100 full loops and 0.4 s of a forward one, so both modes give 4.
  const Case cases[] = {
      {3, LoopMode::Restart, 13, 3, false}, {3, LoopMode::Restart, 30, 10, true},
      {2, LoopMode::Yoyo, 13, 7, false},    {2, LoopMode::Yoyo, 20, 0, true},
      {3, LoopMode::Yoyo, 30, 10, true},    {-1, LoopMode::Yoyo, 1004, 4, false},
      {-1, LoopMode::Restart, 1004, 4, false},
  };
  for (const Case& c : cases) {
    World w;
    int completions = 0;
    Tween tween = pv::tween::LocalPositionX(w.transform, 10, 1)
                      .Eased(Ease::Linear)
                      .Looped(c.loops, c.type)
                      .WhenComplete([&] { ++completions; });
    w.engine.Frames(c.frames);
    std::string name = std::to_string(c.loops) + (c.type == LoopMode::Yoyo ? " yoyo" : " restart") + " after " +
                       std::to_string(c.frames);
    EXPECT_NEAR(w.x(), c.x, 1e-3f) << name;
    // The callback belongs to the whole tween and not to a loop, so three loops still count one
    // completion.
    EXPECT_EQ(completions, c.complete ? 1 : 0) << name;
    EXPECT_EQ(tween.running(), !c.complete) << name;
  }
}

TEST(TweenTest, YoyoPlaysTheEaseBackwards) {
  World w;
  // In-quad at 0.8 is 0.64, hence 6.4. Easing the way back afresh from its own start would give 10
  // * (1 - 0.04) = 9.6 instead.
  pv::tween::LocalPositionX(w.transform, 10, 1).Eased(Ease::InQuad).Looped(2, LoopMode::Yoyo);
  w.engine.Frames(12);  // 0.2 s into the way back: the value of 0.8 s on the way out
  EXPECT_NEAR(w.x(), 6.4f, 1e-3f);
}

TEST(TweenTest, PausedTweensKeepTheirPlace) {
  World w;
  Tween tween = pv::tween::LocalPositionX(w.transform, 10, 1).Eased(Ease::Linear);
  w.engine.Frames(2);
  tween.Pause();
  EXPECT_FALSE(tween.playing());
  // Longer than the whole tween, so time that leaked in during the pause would show as x at 10.
  w.engine.Frames(20);
  EXPECT_NEAR(w.x(), 2, 1e-4f);
  tween.Resume();
  w.engine.Frames(3);
  EXPECT_NEAR(w.x(), 5, 1e-4f);
}

TEST(TweenTest, ScaledTimeDrivesTweensUnlessTheyIgnoreIt) {
  World w;
  float real = 0;
  // Scaled time stands still from here, so only the tween marked Unscaled can move.
  w.engine->SetTimeScale(0);
  pv::tween::LocalPositionX(w.transform, 10, 1).Eased(Ease::Linear);
  pv::tween::Property([&] { return real; }, [&](float v) { real = v; }, 1.f, 1).Unscaled().Eased(Ease::Linear);
  w.engine.Frames(5);
  EXPECT_FLOAT_EQ(w.x(), 0);
  EXPECT_NEAR(real, 0.5f, 1e-4f);
}

// A component with a float property, as a canvas image has its fill amount.
class Gauge : public pv::Component {
 public:
  float fill() const { return fill_; }
  void SetFill(float fill) { fill_ = fill; }

 private:
  float fill_ = 1;
};

TEST(TweenTest, ADestroyedTargetStopsItsTweensSilently) {
  World w;
  pv::SceneObject& child = w.engine->scenes().activeScene().CreateObject("Lid", &w.transform);
  Gauge& gauge = child.AddComponent<Gauge>();
  int calls = 0;
  float seen = 0;
  pv::tween::Property(gauge, &Gauge::fill, &Gauge::SetFill, 0.f, 1).WhenComplete([&] { ++calls; });
  // Killed before the next tween on the gauge is made, since a kill by target would take that one
  // too. It never completes, so it adds nothing to calls.
  EXPECT_EQ(pv::tween::Kill(gauge), 1) << "a bound tween's target is its component";
  Tween move = pv::tween::LocalPosition(child.transform(), {1, 1, 1}, 1).WhenComplete([&] { ++calls; });
  // Fill is still 1 here, and one 0.1 s update of a linear tween to 0 leaves the 0.9 expected
  // below.
  Tween bound = pv::tween::Property(gauge, &Gauge::fill, &Gauge::SetFill, 0, 1).Eased(Ease::Linear).WhenUpdated([&] {
    ++calls;
    seen = gauge.fill();
  });
  pv::Task<void> done = move.AsTask();
  w.engine->Destroy(w.object);  // the parent: the child goes with it at the end of the frame
  w.engine.Frames(20);
  EXPECT_NEAR(seen, 0.9f, 1e-4f);
  EXPECT_EQ(calls, 1) << "one update of the bound tween in the frame before the object went";
  EXPECT_FALSE(move.running());
  EXPECT_FALSE(move.completed());
  // The task ends although the tween was neither completed nor killed by hand, so a coroutine
  // awaiting it is not left hanging.
  EXPECT_TRUE(done.IsCompleted());
  move.Kill(true);  // on a dead target: nothing to complete
  EXPECT_EQ(calls, 1);
}

TEST(TweenTest, LocalRotationTakesTheShortWayOrTheEulerWay) {
  struct Case {
    const char* name;
    float from, to;
    pv::tween::RotationPath mode;
    float halfway;
  };
  // From 350 to 10 the short way is 20 degrees, with 0 in its middle, while plain interpolation of
  // the numbers would pass 180. From 0 to 360 the orientation is the same at both ends, so only
  // the Euler path turns at all.
  for (Case c : {Case{"shortest, through 0 and not through 180", 350, 10, pv::tween::RotationPath::Shortest, 0},
                 Case{"euler, a full turn", 0, 360, pv::tween::RotationPath::Euler, 180}}) {
    World w;
    w.transform.SetLocalEulerAngles({0, c.from, 0});
    pv::tween::LocalRotation(w.transform, {0, c.to, 0}, 1, c.mode).Eased(Ease::Linear);
    w.engine.Frames(5);
    // Compared as a difference of angles because a value just under 360 and one just over 0 are
    // nearly the same rotation.
    EXPECT_NEAR(pv::math::DeltaAngle(w.transform.localEulerAngles().y, c.halfway), 0, 1e-2f) << c.name;
    w.engine.Frames(5);
    EXPECT_NEAR(pv::math::DeltaAngle(w.transform.localEulerAngles().y, c.to), 0, 1e-2f) << c.name;
  }
}

TEST(TweenTest, ColoursAndVectorsTweenThroughGetterAndSetter) {
  World w;
  pv::Color colour = pv::Color::White();
  pv::Vec2 point{0, 0};
  pv::tween::Property([&] { return colour; }, [&](const pv::Color& c) { colour = c; }, pv::Color::Clear(), 1)
      .Eased(Ease::Linear);
  pv::tween::Property([&] { return point; }, [&](pv::Vec2 p) { point = p; }, pv::Vec2(4, -2), 1).Eased(Ease::Linear);
  w.engine.Frames(5);
  EXPECT_NEAR(colour.r, 0.5f, 1e-4f);
  EXPECT_NEAR(colour.a, 0.5f, 1e-4f);
  EXPECT_NEAR(point.x, 2, 1e-4f);
  EXPECT_NEAR(point.y, -1, 1e-4f);
}

// The handle is copied into the coroutine, but the trace is held by reference and must outlive the
// returned task.
pv::Task<void> AwaitTween(Tween tween, std::vector<std::string>& trace) {
  co_await tween.AsTask();
  trace.push_back("awaited");
}

TEST(TweenTest, AwaitingATweenResumesAfterItsCompletionCallback) {
  World w;
  std::vector<std::string> trace;
  Tween tween = pv::tween::LocalPositionX(w.transform, 1, 0.3f).WhenComplete([&] { trace.push_back("completed"); });
  pv::Task<void> task = AwaitTween(tween, trace);
  w.engine.Frames(3);
  // Three frames end the 0.3 s tween. The callback runs first, so code after an await can rely on
  // what the callback did.
  EXPECT_EQ(trace, (std::vector<std::string>{"completed", "awaited"}));
  EXPECT_TRUE(AwaitTween(tween, trace).IsCompleted()) << "an ended tween's task has ended";
}

TEST(TweenTest, ProgrammingErrorsNameTheCall) {
  World w;
  Tween empty;
  // Killing an empty handle is allowed and does nothing, while configuring one throws, as checked
  // next.
  EXPECT_NO_THROW(empty.Kill());
  EXPECT_FALSE(empty.running());
  try {
    empty.Eased(Ease::Linear);
    FAIL();
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "Tween::Eased(): the tween handle is empty");
  }
  // Zero loops is refused as an argument; -1 is the value for endless looping.
  EXPECT_THROW(pv::tween::LocalPositionX(w.transform, 1, 1).Looped(0), std::invalid_argument);
}

}  // namespace
