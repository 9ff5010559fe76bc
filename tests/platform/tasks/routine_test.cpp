/*
 * Runs coroutines hosted on a component through a simulated engine and checks when they step, what
 * ends them and when their frames are destroyed. Sample coroutines that take a Probe add to it at
 * each step, and a guard inside the frame adds to it when the frame goes. A test builds a World,
 * starts routines on its host, moves time on, then compares the counts. The first step runs inside
 * StartRoutine, so a count includes it on top of the steps taken in later frames.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/test_engine.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/tasks/completion_source.h"
#include "platform/tasks/routine.h"
#include "platform/tasks/waits.h"

namespace {

using pv::Routine;

// Counts a routine's steps and the destruction of its frame.
struct Probe {
  int steps = 0;
  int framesDestroyed = 0;
};

// Lives as a local of the coroutine, so its destructor runs when the frame is destroyed, whether
// the body threw, ended or was stopped at a wait.
struct FrameGuard {
  Probe* probe;
  ~FrameGuard() { ++probe->framesDestroyed; }
};

Routine EveryFrame(Probe& probe) {
  FrameGuard guard{&probe};
  while (true) {
    ++probe.steps;
    co_await pv::NextFrame();
  }
}

Routine EverySecond(Probe& probe) {
  FrameGuard guard{&probe};
  while (true) {
    ++probe.steps;
    co_await pv::GameDelay(1);
  }
}

class Host : public pv::Component {};

// A host component on an object under a parent.
struct World {
  pv::testing::TestEngine engine;
  pv::SceneObject& parent = engine->CreateObject("Parent");
  pv::SceneObject& object = engine->scenes().activeScene().CreateObject("Host", &parent.transform());
  Host& host = object.AddComponent<Host>();
};

TEST(RoutineTest, StepsOncePerFrameFromInsideStartRoutine) {
  World w;
  Probe probe;
  pv::RoutineId id = pv::StartRoutine(w.host, EveryFrame(probe));
  EXPECT_EQ(probe.steps, 1) << "the first step runs at once";
  w.engine.Frames(3);
  EXPECT_EQ(probe.steps, 4);
  EXPECT_TRUE(pv::IsRoutineRunning(id));
}

TEST(RoutineTest, WaitsCountScaledGameTime) {
  World w;
  Probe probe;
  pv::StartRoutine(w.host, EverySecond(probe));
  w.engine.Seconds(2.5);
  EXPECT_EQ(probe.steps, 3);
  w.engine->SetTimeScale(0.5);  // the next step is due at 3 s of game time
  w.engine.Frames(58);           // 2.5 s + 58 frames at half speed: 2.98 s
  EXPECT_EQ(probe.steps, 3);
  // 62 frames at half speed add about 0.52 s of game time, which passes 3 s.
  w.engine.Frames(4);
  EXPECT_EQ(probe.steps, 4);
}

TEST(RoutineTest, StopsForGoodWithItsComponentOrObject) {
  struct Case {
    const char* name;
    std::function<void(World&, pv::RoutineId)> stop;
  };
  const Case cases[] = {
      {"StopAllRoutines", [](World& w, pv::RoutineId) { pv::StopAllRoutines(w.host); }},
      {"object deactivated", [](World& w, pv::RoutineId) { w.object.SetActive(false); }},
      {"parent deactivated", [](World& w, pv::RoutineId) { w.parent.SetActive(false); }},
      {"component destroyed", [](World& w, pv::RoutineId) { w.engine->DestroyImmediate(w.host); }},
      {"object destroyed", [](World& w, pv::RoutineId) { w.engine->DestroyImmediate(w.object); }},
      {"parent destroyed at the end of the frame", [](World& w, pv::RoutineId) {
         // Destroy() takes effect at the end of a frame, so this case runs one itself.
         w.engine->Destroy(w.parent);
         w.engine.Frames(1);
       }},
  };
  for (const Case& c : cases) {
    World w;
    Probe probe;
    pv::RoutineId perFrame = pv::StartRoutine(w.host, EveryFrame(probe));
    pv::RoutineId timed = pv::StartRoutine(w.host, EverySecond(probe));
    w.engine.Frames(2);
    // The destroying cases leave w.object dangling, so whether the object still exists is asked of
    // a handle taken beforehand.
    pv::Handle<pv::SceneObject> object = w.object.handle();
    c.stop(w, perFrame);
    // Read after the stop, as the last case runs a frame of its own, which may add steps.
    int steps = probe.steps;
    EXPECT_FALSE(pv::IsRoutineRunning(perFrame)) << c.name;
    EXPECT_FALSE(pv::IsRoutineRunning(timed)) << c.name;
    EXPECT_EQ(probe.framesDestroyed, 2) << c.name << ": frames are destroyed at once";
    // An object that survived is switched on again, which tells a real stop from a mere pause.
    if (object) {
      w.parent.SetActive(true);
      w.object.SetActive(true);
    }
    // 120 frames are two seconds, long enough for the one-second routine to show itself too.
    w.engine.Frames(120);
    EXPECT_EQ(probe.steps, steps) << c.name << ": nothing runs after the stop, even once active again";
  }
}

TEST(RoutineTest, StopRoutineStopsOnlyThatOneAndDisablingStopsNothing) {
  World w;
  Probe stopped, kept;
  pv::RoutineId id = pv::StartRoutine(w.host, EveryFrame(stopped));
  pv::StartRoutine(w.host, EveryFrame(kept));
  pv::StopRoutine(id);
  pv::StopRoutine(id);  // already gone: nothing happens
  // Disabling the component leaves its object active, so the kept routine goes on: 1 step at the
  // start and 3 in the frames.
  w.host.SetEnabled(false);
  w.engine.Frames(3);
  EXPECT_EQ(stopped.steps, 1);
  EXPECT_EQ(kept.steps, 4);
}

Routine DeactivatesItsOwnObject(pv::SceneObject& object, Probe& probe) {
  FrameGuard guard{&probe};
  ++probe.steps;
  object.SetActive(false);
  ++probe.steps;  // the current step still finishes
  co_await pv::NextFrame();
  ++probe.steps;
}

// SetActive(false) is called from inside the routine's first step, while StartRoutine is still on
// the stack. The step runs on to its co_await, where the frame is destroyed, so StartRoutine
// returns an id that is already dead: 2 steps, 1 frame gone.
TEST(RoutineTest, ARoutineThatStopsItselfEndsAtItsNextWait) {
  World w;
  Probe probe;
  pv::RoutineId id = pv::StartRoutine(w.host, DeactivatesItsOwnObject(w.object, probe));
  EXPECT_EQ(probe.steps, 2);
  EXPECT_EQ(probe.framesDestroyed, 1);
  EXPECT_FALSE(pv::IsRoutineRunning(id));
}

Routine AwaitsTask(pv::Task<int> task, int& got) { got = co_await task; }

Routine Throws(Probe& probe) {
  FrameGuard guard{&probe};
  co_await pv::NextFrame();
  throw std::runtime_error("routine broke");
}

TEST(RoutineTest, AwaitsTasksAndLogsWhatItThrows) {
  World w;
  pv::TaskCompletionSource<int> source;
  int got = 0;
  pv::StartRoutine(w.host, AwaitsTask(source.task(), got));
  // No frame is run here: the result resumes the routine inside SetResult.
  source.SetResult(7);
  EXPECT_EQ(got, 7);

  pv::TaskCompletionSource<int> late;
  int never = 0;
  pv::StopAllRoutines(w.host);
  pv::RoutineId stopped = pv::StartRoutine(w.host, AwaitsTask(late.task(), never));
  pv::StopRoutine(stopped);
  late.SetResult(1);
  EXPECT_EQ(never, 0) << "a stopped routine is not resumed by the task it awaited";

  pv::LogCapture log;
  Probe probe;
  pv::RoutineId id = pv::StartRoutine(w.host, Throws(probe));
  w.engine.Frames(2);
  EXPECT_EQ(log.Count(pv::LogLevel::Error, "routine broke"), 1);
  EXPECT_TRUE(log.Contains("'Host'"));
  EXPECT_FALSE(pv::IsRoutineRunning(id));
  EXPECT_EQ(probe.framesDestroyed, 1);

  pv::TaskCompletionSource<int> canceled;
  pv::RoutineId quiet = pv::StartRoutine(w.host, AwaitsTask(canceled.task(), never));
  canceled.SetCanceled();
  EXPECT_FALSE(pv::IsRoutineRunning(quiet));
  // The one error counted is still that of the routine that threw above.
  EXPECT_EQ(log.Count(pv::LogLevel::Error), 1) << "a cancelled wait stops the routine without an error";
}

TEST(RoutineTest, CannotStartOnAnInactiveObject) {
  World w;
  Probe probe;
  w.parent.SetActive(false);
  try {
    // EveryFrame(probe) is evaluated before StartRoutine throws, so the 0 steps below show that
    // calling a routine does not yet run its body.
    pv::StartRoutine(w.host, EveryFrame(probe));
    FAIL() << "expected an error";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "StartRoutine(): the object 'Host' is inactive");
  }
  EXPECT_EQ(probe.steps, 0);
}

}  // namespace
