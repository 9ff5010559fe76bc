/*
 * Checks how an Animator plays a state machine on real engine frames. Each test describes clips,
 * states, triggers and parameters in a StateMachineDesc, Animate puts an animator for it on the
 * Rig object, and the engine then runs for some frames or seconds. Results are read from the poses
 * of Rig, Body and Arm, from the events that Receiver records, and from captured warnings. Most
 * clips move Body so that its x position equals the clip time, which turns a position check into a
 * check of elapsed time.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/test_engine.h"
#include "platform/anim/animation_system.h"
#include "platform/anim/animator.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"

namespace pv::anim {
namespace {

// Takes every animation event except the ignored ones, and records it.
class Receiver : public Component, public IAnimationEventReceiver {
 public:
  std::vector<std::string> calls;
  // The transparent comparator lets contains() take the string_view of the event without building
  // a string.
  std::set<std::string, std::less<>> ignored;
  // Runs after the event is recorded, so `calls` also holds an event whose callback switches the
  // state or destroys the rig.
  std::function<void(std::string_view)> onEvent;

  bool OnAnimationEvent(std::string_view function, const AnimationEventArgs&) override {
    // An ignored event leaves before it is recorded and before onEvent runs; the false result
    // marks it as not taken.
    if (ignored.contains(function)) return false;
    calls.emplace_back(function);
    if (onEvent) onEvent(function);
    return true;
  }
};

// A clip that moves `path` along x so that x equals the clip time.
Clip Slide(std::string name, float length, bool loop = false, std::string path = "Body") {
  Clip clip(std::move(name), length, loop);
  // Two keys, x = 0 at time 0 and x = length at the end: half a second into a clip of 1 s Body
  // stands at 0.5.
  clip.AddTrack({std::move(path), Property::Position, {Key::Vector(0, {0, 0, 0}), Key::Vector(length, {length, 0, 0})}});
  return clip;
}

// Works on its own copy of the clip and returns it, so the clip passed in can be used again
// without the events.
Clip WithEvents(Clip clip, std::vector<ClipEvent> events) {
  for (ClipEvent& event : events) clip.AddEvent(std::move(event));
  return clip;
}

class AnimatorTest : public ::testing::Test {
 protected:
  // The first frame advances no time; from the second on each frame is 1/60 s.
  AnimatorTest() {
    Attach(engine.engine());
    // Uses up the frame without time, so that 15 frames in a test are exactly a quarter of a
    // second.
    engine.Frames(1);
  }

  // The animator enters the first state of the list right away, before any frame, so the order in
  // desc.states matters to the tests.
  Animator& Animate(StateMachineDesc desc) {
    return rig.AddComponent<Animator>(std::make_shared<StateMachine>(std::move(desc)));
  }
  float BodyX() const { return body.transform().localPosition().x; }

  pv::testing::TestEngine engine;
  SceneObject& rig = engine->CreateObject("Rig");
  // Clip paths start below the rig: this object is "Body", its child is "Body/Arm", and the empty
  // path is the rig itself.
  SceneObject& body = rig.scene()->CreateObject("Body", &rig.transform());
  SceneObject& arm = rig.scene()->CreateObject("Arm", &body.transform());
  Receiver& receiver = rig.AddComponent<Receiver>();
};

TEST_F(AnimatorTest, TriggerPlaysItsStateAndTheEndEventReachesTheComponent) {
  StateMachineDesc desc;
  desc.clips.push_back(Clip("idle", 1, true));
  desc.clips.push_back(WithEvents(Slide("top_gameover", 0.5f), {{0.5f, "InvokeEvent", {}}}));
  desc.states = {{.name = "idle", .clip = "idle"}, {.name = "top_gameover", .clip = "top_gameover"}};
  desc.triggers = {{"top_gameover", "top_gameover"}};
  Animator& animator = Animate(std::move(desc));

  animator.SetTrigger("top_gameover");
  EXPECT_TRUE(animator.IsInState("idle"));  // triggers act on the next update
  // The update that acts on the trigger also clears it; a trigger left set would start the state
  // again.
  engine.Frames(1);
  EXPECT_TRUE(animator.IsInState("top_gameover"));
  EXPECT_FALSE(animator.IsTriggerSet("top_gameover"));

  // Stops short of the end event at 0.5 s even when the frame above is added; the next 0.1 s
  // passes it.
  engine.Seconds(0.45);
  EXPECT_TRUE(receiver.calls.empty());
  engine.Seconds(0.1);
  EXPECT_EQ(receiver.calls, (std::vector<std::string>{"InvokeEvent"}));
  EXPECT_TRUE(animator.stateFinished());
  engine.Seconds(1);
  EXPECT_EQ(receiver.calls.size(), 1u);  // the end passes once
  EXPECT_FLOAT_EQ(BodyX(), 0.5f);       // and the last pose stays
}

TEST_F(AnimatorTest, SpeedComesFromTheStateTheFloatParameterTheAnimatorAndTheTimeScale) {
  StateMachineDesc desc;
  desc.clips.push_back(Slide("deficiency", 10));
  desc.states = {{.name = "deficiency", .clip = "deficiency", .speed = 1, .speedParameter = "deficiency_speed"}};
  desc.parameters = {{"deficiency_speed", 1.f}};
  Animator& animator = Animate(std::move(desc));

  struct Case {
    float parameter, animatorSpeed, timeScale, expectedAfterQuarterSecond;
  };
  // Clip time is 0.25 s times all factors: parameter 2 and animator speed 2 give 1, parameter 2 at
  // half time scale gives 0.25 again. A negative product holds the clip at 0 instead of playing it
  // backwards.
  for (Case c : {Case{1, 1, 1, 0.25f}, Case{2, 1, 1, 0.5f}, Case{0.5f, 1, 1, 0.125f}, Case{2, 2, 1, 1},
                 Case{2, 1, 0.5f, 0.25f}, Case{-1, 1, 1, 0}}) {
    SCOPED_TRACE(::testing::Message() << "parameter " << c.parameter << ", animator " << c.animatorSpeed
                                      << ", time scale " << c.timeScale);
    animator.SetFloat("deficiency_speed", c.parameter);
    animator.SetSpeed(c.animatorSpeed);
    engine->SetTimeScale(c.timeScale);
    // Starts the clip over at 0, otherwise the distances of the cases would add up.
    animator.Play("deficiency");
    engine.Frames(15);  // a quarter of a second of real time
    EXPECT_NEAR(BodyX(), c.expectedAfterQuarterSecond, 1e-4f);
  }

  // A change while the state plays takes effect from the next update.
  engine->SetTimeScale(1);
  animator.SetSpeed(1);
  animator.SetFloat("deficiency_speed", 1);
  animator.Play("deficiency");
  engine.Frames(15);
  animator.SetFloat("deficiency_speed", 4);
  engine.Frames(15);
  // A quarter second at speed 1 and another at speed 4: 0.25 + 1 = 1.25. Had the new speed applied
  // to the whole time, x would be 2.
  EXPECT_NEAR(BodyX(), 1.25f, 1e-4f);
}

TEST_F(AnimatorTest, PlayJumpsAtOnce) {
  Clip far("far", 1);
  // Starts at x = 10, well away from the 0 to 1 range of "near", so the position alone tells which
  // clip posed Body.
  far.AddTrack({"Body", Property::Position, {Key::Vector(0, {10, 0, 0}), Key::Vector(1, {11, 0, 0})}});
  StateMachineDesc desc;
  desc.clips = {Slide("near", 1), far};
  desc.states = {{.name = "near", .clip = "near"}, {.name = "far", .clip = "far"}};
  Animator& animator = Animate(std::move(desc));
  engine.Seconds(0.5);

  animator.Play("far");
  EXPECT_TRUE(animator.IsInState("far"));
  EXPECT_FLOAT_EQ(animator.stateTime(), 0);
  EXPECT_FLOAT_EQ(BodyX(), 10);  // posed before any frame runs

  engine.Seconds(0.5);
  animator.Play("far");  // playing the current state starts it over
  EXPECT_FLOAT_EQ(BodyX(), 10);
}

TEST_F(AnimatorTest, MissingNamesWarnWithTheAnimatorAndTheName) {
  StateMachineDesc desc;
  desc.clips.push_back(Slide("idle", 1));
  desc.states = {{.name = "idle", .clip = "idle"}};
  // The integer 0 makes this an int parameter, so SetFloat on it counts as a missing float
  // parameter and the value stays 0.
  desc.parameters = {{"hits", 0}};
  Animator& animator = Animate(std::move(desc));
  LogCapture log;

  struct Case {
    std::function<void()> call;
    const char* warning;
  };
  for (const Case& c : {Case{[&] { animator.Play("walk"); }, "Animator 'Rig' has no state 'walk'"},
                        Case{[&] { animator.SetTrigger("jump"); }, "Animator 'Rig' has no trigger 'jump'"},
                        Case{[&] { animator.ResetTrigger("jump"); }, "Animator 'Rig' has no trigger 'jump'"},
                        Case{[&] { animator.SetFloat("hits", 1); }, "Animator 'Rig' has no float parameter 'hits'"},
                        Case{[&] { EXPECT_FALSE(animator.GetBool("open")); }, "Animator 'Rig' has no bool parameter 'open'"}}) {
    // Each case must give its own warning once, so the lines of the case before are dropped.
    log.Clear();
    c.call();
    EXPECT_EQ(log.Count(LogLevel::Warning, c.warning), 1) << c.warning;
  }
  // The failed calls changed neither the state nor the parameter.
  EXPECT_TRUE(animator.IsInState("idle"));
  EXPECT_EQ(animator.GetInt("hits"), 0);
}

TEST_F(AnimatorTest, ActiveKeysSwitchObjectsOnAndOff) {
  Clip blink("blink", 1);
  // The checks below fall at 0.1, 0.3 and 0.5 s, each about half way between two keys or past the
  // last one, so a frame more or less cannot change the result.
  blink.AddTrack({"Body/Arm", Property::Active, {Key::Active(0, true), Key::Active(0.2f, false), Key::Active(0.4f, true)}});
  StateMachineDesc desc;
  desc.clips = {blink};
  desc.states = {{.name = "blink", .clip = "blink"}};
  Animate(std::move(desc));

  engine.Seconds(0.1);
  EXPECT_TRUE(arm.activeSelf());
  engine.Seconds(0.2);
  EXPECT_FALSE(arm.activeSelf());
  engine.Seconds(0.2);
  EXPECT_TRUE(arm.activeSelf());
}

TEST_F(AnimatorTest, AnAnimatorThatSwitchesItsOwnObjectOffStopsThere) {
  Clip vanish("vanish", 1);
  // The empty path switches the rig itself, the object that carries the animator.
  vanish.AddTrack({"", Property::Active, {Key::Active(0, true), Key::Active(0.2f, false)}});
  vanish.AddTrack({"Body", Property::Position, {Key::Vector(0, {0, 0, 0}), Key::Vector(1, {1, 0, 0})}});
  StateMachineDesc desc;
  // "Late" lies after the switch-off at 0.2 s and must not arrive, because the animator no longer
  // advances by then.
  desc.clips = {WithEvents(vanish, {{0.25f, "Late", {}}})};
  desc.states = {{.name = "vanish", .clip = "vanish"}};
  Animator& animator = Animate(std::move(desc));

  engine.Seconds(0.5);
  EXPECT_FALSE(rig.activeSelf());
  float stoppedAt = animator.stateTime();
  // The key takes effect on the first frame at or after 0.2 s; the tolerance of 0.02 is a little
  // more than one frame of 1/60 s.
  EXPECT_NEAR(stoppedAt, 0.2f, 0.02f);
  EXPECT_TRUE(receiver.calls.empty());

  rig.SetActive(true);  // resumes where it stopped, and the key switches it off again at once
  engine.Frames(1);
  EXPECT_FALSE(rig.activeSelf());
}

TEST_F(AnimatorTest, DisabledAnimatorStopsAndResumes) {
  StateMachineDesc desc;
  desc.clips.push_back(WithEvents(Slide("slide", 1), {{0.3f, "Middle", {}}}));
  desc.states = {{.name = "slide", .clip = "slide"}};
  Animator& animator = Animate(std::move(desc));

  engine.Seconds(0.2);
  animator.SetEnabled(false);
  // Long enough to pass the event at 0.3 s if the clip kept running. The disabled time is not made
  // up afterwards: 0.2 s before and 0.2 s after give 0.4.
  engine.Seconds(0.5);
  EXPECT_NEAR(BodyX(), 0.2f, 1e-4f);
  EXPECT_TRUE(receiver.calls.empty());

  animator.SetEnabled(true);
  engine.Seconds(0.2);
  EXPECT_NEAR(BodyX(), 0.4f, 1e-4f);
  EXPECT_EQ(receiver.calls, (std::vector<std::string>{"Middle"}));
}

TEST_F(AnimatorTest, LoopingClipFiresItsEventsOnEveryTurn) {
  StateMachineDesc desc;
  desc.clips.push_back(WithEvents(Slide("walk", 0.5f, true), {{0, "Begin", {}}, {0.5f, "End", {}}}));
  desc.clips.push_back(WithEvents(Clip("spin", 0.01f, true), {{0.005f, "Tick", {}}}));
  desc.states = {{.name = "walk", .clip = "walk"}, {.name = "spin", .clip = "spin"}};
  Animator& animator = Animate(std::move(desc));

  engine.Seconds(1.2);
  // 1.2 s are two full turns and 0.2 s of a third. The events at 0 and at the full length both
  // fire on each turn, with the "End" of one turn before the "Begin" of the next.
  EXPECT_EQ(receiver.calls, (std::vector<std::string>{"Begin", "End", "Begin", "End", "Begin"}));
  EXPECT_NEAR(BodyX(), 0.2f, 1e-3f);

  // Faster than the frame rate: several turns in one update still fire once each.
  receiver.calls.clear();
  animator.Play("spin");
  engine.Seconds(1);
  // A frame of 1/60 s covers about 1.67 turns of 0.01 s, so some updates must send two ticks. In
  // one second that makes 100, give or take one at the edges.
  EXPECT_NEAR(double(receiver.calls.size()), 100, 1);
}

TEST_F(AnimatorTest, AStateGoesOnToItsNextStateAtItsEnd) {
  StateMachineDesc desc;
  desc.clips = {Slide("show", 0.25f), Clip("idle", 1, true)};
  // "idle" has no `next` and loops, while "show" leads back to it when its 0.25 s are over.
  desc.states = {{.name = "idle", .clip = "idle"}, {.name = "show", .clip = "show", .next = "idle"}};
  desc.triggers = {{"show", "show"}};
  Animator& animator = Animate(std::move(desc));

  animator.SetTrigger("show");
  engine.Seconds(0.2);
  EXPECT_TRUE(animator.IsInState("show"));
  engine.Seconds(0.1);
  EXPECT_TRUE(animator.IsInState("idle"));
  // The idle clip has no tracks, so Body keeps the last pose of "show". It is exactly 0.25
  // although the last frame ran past the end: the clip is posed at its end before the state is
  // left.
  EXPECT_FLOAT_EQ(BodyX(), 0.25f);
}

TEST_F(AnimatorTest, EventReceiversMayChangeOrDestroyTheAnimator) {
  StateMachineDesc desc;
  // Two events at the same time: "Land" starts another state, and "Bounce" must not follow
  // although the same update has already reached it.
  desc.clips.push_back(WithEvents(Clip("fall", 1), {{0.1f, "Land", {}}, {0.1f, "Bounce", {}}}));
  desc.clips.push_back(WithEvents(Clip("crash", 1), {{0.1f, "Nobody", {}}, {0.2f, "Crash", {}}}));
  desc.states = {{.name = "fall", .clip = "fall"}, {.name = "crash", .clip = "crash"}};
  Animator& animator = Animate(std::move(desc));

  // Playing another state from an event drops the rest of the old state's events.
  receiver.onEvent = [&](std::string_view) { animator.Play("crash"); };
  // "crash" has then run for about 0.05 s, still before its first event, so "Land" is the one call
  // recorded.
  engine.Seconds(0.15);
  EXPECT_EQ(receiver.calls, (std::vector<std::string>{"Land"}));
  EXPECT_TRUE(animator.IsInState("crash"));

  // An event that no component takes is reported; destroying the object from an event ends it quietly.
  LogCapture log;
  // "Nobody" at 0.1 s is turned down before onEvent is reached, so the rig lives on until "Crash"
  // at 0.2 s destroys it.
  receiver.ignored = {"Nobody"};
  receiver.onEvent = [&](std::string_view) { engine->DestroyImmediate(rig); };
  engine.Seconds(0.3);
  EXPECT_EQ(log.Count(LogLevel::Warning, "Animator 'Rig' has no receiver for animation event 'Nobody' of clip 'crash'"), 1);
  // The rig was the one root object, and Body and Arm went with it.
  EXPECT_EQ(engine->scenes().activeScene().rootCount(), 0);
  // Further frames must run without the destroyed animator being updated again.
  engine.Frames(5);
}

TEST_F(AnimatorTest, ClipsAndMissingPathsAreReadable) {
  Clip hide("hide", 0.4f);
  // There is no "Leg" below Body, while the second track names an object that exists; a missing
  // target must not stop the others.
  hide.AddTrack({"Body/Leg", Property::Scale, {Key::Vector(0, {1, 1, 1})}});
  hide.AddTrack({"Body/Arm", Property::Scale, {Key::Vector(0, {1, 1, 1})}});
  StateMachineDesc desc;
  desc.clips = {Slide("show", 0.3f), hide};
  desc.states = {{.name = "show", .clip = "show"}, {.name = "hide", .clip = "hide"}};
  Animator& animator = Animate(std::move(desc));

  ASSERT_EQ(animator.clips().size(), 2u);
  EXPECT_EQ(animator.clips()[1]->name(), "hide");
  ASSERT_NE(animator.FindClip("show"), nullptr);
  EXPECT_FLOAT_EQ(animator.FindClip("show")->length(), 0.3f);
  EXPECT_EQ(animator.FindClip("appear"), nullptr);
  // The numbers are the indices of clip and track: clip 1 is "hide" and track 0 the one for
  // "Body/Leg". The search needs no playback and also covers clips that have not been played.
  EXPECT_EQ(FindMissingPaths(*animator.stateMachine(), rig), (std::vector<MissingPath>{{"Body/Leg", 1, 0}}));

  LogCapture log;
  animator.Play("hide");  // a missing object is reported and skipped; the rest still plays
  EXPECT_TRUE(animator.IsInState("hide"));
  EXPECT_EQ(log.Count(LogLevel::Warning, "Animator 'Rig' plays clip 'hide', which animates 'Body/Leg', no object below it"), 1);
}

}  // namespace
}  // namespace pv::anim
