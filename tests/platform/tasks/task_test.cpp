/*
 * Checks tasks, the sources that complete them, delays, cancellation and the main-thread queue
 * against a simulated engine whose frames the test runs by hand. A task coroutine starts at once
 * and runs to its first unfinished wait; what completes that wait on the main thread also resumes
 * the coroutine, inside the same call. A completion from a worker thread waits for the resume
 * phase of the next frame instead, and delays end as frames pass. Whether Frames() is called
 * before a check therefore matters.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "common/test_engine.h"
#include "platform/engine/log.h"
#include "platform/tasks/completion_source.h"
#include "platform/tasks/continue_on_main_thread.h"
#include "platform/tasks/waits.h"
#include "platform/tasks/when_all.h"

namespace {

using pv::Task;
using pv::TaskCompletionSource;
using pv::TaskStatus;

Task<int> Twice(Task<int> input) { co_return 2 * co_await input; }

// name is taken by value because the coroutine outlives the call: a reference to the string made
// from the literal would dangle after the first suspension.
Task<void> Append(std::vector<std::string>& trace, Task<void> wait, std::string name) {
  co_await wait;
  trace.push_back(name);
}

TEST(TaskTest, EagerBodyRunsAtOnceAndAwaitersGetTheResult) {
  TaskCompletionSource<int> source;
  Task<int> doubled = Twice(source.task());
  EXPECT_FALSE(doubled.IsCompleted());
  source.SetResult(21);
  ASSERT_TRUE(doubled.IsCompletedSuccessfully());
  EXPECT_EQ(doubled.Result(), 42);
  EXPECT_EQ(Twice(pv::FromResult(4)).Result(), 8) << "awaiting a finished task does not suspend";
}

TEST(TaskTest, CompletionSourceTakesOnlyTheFirstOutcome) {
  TaskCompletionSource<std::string> source;
  EXPECT_TRUE(source.TrySetResult("first"));
  EXPECT_FALSE(source.TrySetResult("second"));
  EXPECT_FALSE(source.TrySetException(std::make_exception_ptr(std::runtime_error("late"))));
  EXPECT_FALSE(source.TrySetCanceled());
  source.SetResult("third");  // ignored without a word
  EXPECT_EQ(source.task().Result(), "first");

  TaskCompletionSource<> canceled;
  canceled.SetCanceled();
  canceled.SetResult();
  EXPECT_TRUE(canceled.task().IsCanceled());
}

TEST(TaskTest, CompletionFromAWorkerThreadResumesOnTheMainThreadInTheResumePhase) {
  pv::testing::TestEngine engine;
  TaskCompletionSource<int> source;
  std::thread::id resumedOn;
  bool inResumePhase = false;
  bool resumePhase = false;
  // The flag is true from the start of the Resume phase until the next Update, so the continuation
  // can note where it ran. The order of -1000 puts the hook ahead of the resuming.
  engine->AddHook(pv::FramePhase::Update, [&] { resumePhase = false; });
  engine->AddHook(pv::FramePhase::Resume, [&] { resumePhase = true; }, -1000);
  // A coroutine lambda reaches its captures through the closure, so the closure needs a name and
  // must live as long as the coroutine may still run.
  auto body = [&]() -> Task<void> {
    co_await source.task();
    resumedOn = std::this_thread::get_id();
    inResumePhase = resumePhase;
  };
  Task<void> waiter = body();
  bool took = false;
  // Joined before the checks, so the result is set and took can be read without a race, yet the
  // waiter stays suspended until a frame runs.
  std::thread([&] { took = source.TrySetResult(5); }).join();
  EXPECT_TRUE(took);
  EXPECT_FALSE(waiter.IsCompleted()) << "the worker must not run the continuation";
  engine.Frames(1);
  EXPECT_TRUE(waiter.IsCompletedSuccessfully());
  EXPECT_EQ(resumedOn, std::this_thread::get_id());
  EXPECT_TRUE(inResumePhase);
}

TEST(TaskTest, DelayEndsInTheFrameAfterItExpiresNeverInTheFrameThatStartedIt) {
  pv::testing::TestEngine engine;  // 1/60 s frames; the first frame reads 0 s
  struct Case {
    int milliseconds;
    int framesLater;  // counted from the frame that started the delay
  };
  // A frame is 16.67 ms, so 16 ms fits into one frame, 17 ms needs a second, and 100 ms and 1000
  // ms take 6 and 60. 0 ms still waits for the next frame.
  for (Case c : {Case{0, 1}, Case{1, 1}, Case{16, 1}, Case{17, 2}, Case{100, 6}, Case{1000, 60}}) {
    engine.Frames(1);
    std::int64_t started = engine->time().frameCount;
    std::int64_t resumed = 0;
    auto body = [&]() -> Task<void> {
      co_await pv::Delay(c.milliseconds);
      resumed = engine->time().frameCount;
    };
    Task<void> task = body();
    engine.Frames(70);
    EXPECT_EQ(resumed - started, c.framesLater) << c.milliseconds << " ms";
  }
}

TEST(TaskTest, DelayCountsRealTimeAndGameWaitsCountScaledTime) {
  pv::testing::TestEngine engine;
  engine->SetTimeScale(0);
  Task<void> real = pv::Delay(100);
  Task<void> game = pv::GameDelay(0.1);
  engine.Frames(10);
  EXPECT_TRUE(real.IsCompletedSuccessfully());
  EXPECT_FALSE(game.IsCompleted());
  engine->SetTimeScale(2);
  engine.Frames(4);  // 4 frames of 2/60 s: past 0.1 s
  EXPECT_TRUE(game.IsCompletedSuccessfully());
}

TEST(TaskTest, ContinuationsOfOneFrameRunInOrderOfWaiting) {
  pv::testing::TestEngine engine;
  std::vector<std::string> trace;
  // a and c expire in the same frame, so the one that began to wait first goes first; b waits a
  // single frame and precedes both.
  auto a = Append(trace, pv::Delay(50), "a");
  auto b = Append(trace, pv::NextFrame(), "b");
  auto c = Append(trace, pv::Delay(50), "c");
  engine.Frames(10);
  EXPECT_EQ(trace, (std::vector<std::string>{"b", "a", "c"}));
}

TEST(TaskTest, FailureNobodyAwaitsIsLoggedOnceAndTheFrameGoesOn) {
  pv::testing::TestEngine engine;
  pv::LogCapture log;
  auto fail = []() -> Task<void> {
    co_await pv::NextFrame();
    throw std::runtime_error("boom");
  };
  fail();  // nobody keeps the task
  Task<void> kept = fail();
  // Both tasks fail here, but only the one without a holder is logged; the other keeps its error
  // while somebody could still look at it.
  engine.Frames(2);
  EXPECT_EQ(log.Count(pv::LogLevel::Error, "boom"), 1);
  EXPECT_TRUE(kept.IsFaulted());
  kept = {};  // dropped without a look: logged now
  EXPECT_EQ(log.Count(pv::LogLevel::Error, "boom"), 2);

  Task<void> observed = fail();
  // inner is held by the coroutine frame, and awaiting it counts as looking at the failure, so
  // dropping observed later logs nothing.
  auto catchError = [](Task<void> inner) -> Task<void> {
    try {
      co_await inner;
    } catch (const std::runtime_error&) {
    }
  };
  Task<void> catcher = catchError(observed);
  engine.Frames(2);
  observed = {};
  EXPECT_TRUE(catcher.IsCompletedSuccessfully());
  EXPECT_EQ(log.Count(pv::LogLevel::Error), 2) << "an awaited failure is the awaiter's to handle";
}

TEST(TaskTest, CancellingADelayThrowsIntoItsAwaiterAtOnce) {
  pv::testing::TestEngine engine;
  pv::LogCapture log;
  pv::CancellationTokenSource source;
  std::string outcome;
  auto body = [&]() -> Task<void> {
    try {
      co_await pv::Delay(10'000, source.Token());
      outcome = "ran";
    } catch (const pv::TaskCanceledError&) {
      outcome = "cancelled";
    }
  };
  Task<void> waiter = body();
  engine.Frames(2);
  // No frame runs between this and the check: Cancel() resumes the waiter with the exception
  // inside the call.
  source.Cancel();
  EXPECT_EQ(outcome, "cancelled");
  EXPECT_TRUE(pv::Delay(5, source.Token()).IsCanceled()) << "a cancelled token ends new delays at once";

  auto awaitDelay = [&]() -> Task<void> { co_await pv::Delay(5, source.Token()); };
  // The delay is already cancelled, so the body throws at its first wait. A TaskCanceledError that
  // nobody catches ends the task as canceled, not faulted.
  Task<void> uncaught = awaitDelay();
  EXPECT_TRUE(uncaught.IsCanceled());
  uncaught = {};
  EXPECT_EQ(log.Count(pv::LogLevel::Error), 0) << "cancellation is not an error";
}

TEST(TaskTest, DelaysLeaveNoRegistrationsOnALongLivedToken) {
  pv::testing::TestEngine engine;
  pv::CancellationTokenSource root;
  std::vector<Task<void>> delays;
  // Delays of 0 to 90 ms; even the one of 0 ms registers. 10 frames are 167 ms, so all have ended
  // while the token source and the task handles live on.
  for (int i = 0; i < 10; ++i) delays.push_back(pv::Delay(10 * i, root.Token()));
  EXPECT_EQ(root.Token().registrationCount(), 10u);
  engine.Frames(10);
  EXPECT_EQ(root.Token().registrationCount(), 0u);
}

TEST(TaskTest, WhenAllWaitsForEveryTaskAndReportsTheFirstFailure) {
  pv::testing::TestEngine engine;
  TaskCompletionSource<int> a, b;
  Task<std::vector<int>> both = pv::WhenAll<int>({a.task(), b.task()});
  b.SetResult(2);
  EXPECT_FALSE(both.IsCompleted());
  a.SetResult(1);
  // Results follow the order of the arguments, not of completion: b ended first but stands second.
  EXPECT_EQ(both.Result(), (std::vector<int>{1, 2}));
  EXPECT_TRUE(pv::WhenAll({}).IsCompletedSuccessfully());

  pv::LogCapture log;
  TaskCompletionSource<> x, y, z;
  Task<void> all = pv::WhenAll({x.task(), y.task(), z.task()});
  y.SetException(std::make_exception_ptr(std::runtime_error("second")));
  x.SetCanceled();
  EXPECT_FALSE(all.IsCompleted()) << "waits for the last one even after a failure";
  z.SetException(std::make_exception_ptr(std::runtime_error("third")));
  ASSERT_TRUE(all.IsFaulted());
  EXPECT_THROW(all.Result(), std::runtime_error);
  all = {};
  EXPECT_EQ(log.Count(pv::LogLevel::Error), 0) << "WhenAll handled the inner errors; Result() handled its own";

  TaskCompletionSource<> c;
  Task<void> canceled = pv::WhenAll({pv::CompletedTask(), c.task()});
  c.SetCanceled();
  EXPECT_TRUE(canceled.IsCanceled());
}

TEST(TaskTest, ContinueOnMainThreadRunsTheCallbackOnlyAfterSuccess) {
  pv::testing::TestEngine engine;
  pv::LogCapture log;
  struct Case {
    const char* name;
    TaskStatus outcome;
    bool runs;
  };
  for (Case c : {Case{"success", TaskStatus::RanToCompletion, true}, Case{"fault", TaskStatus::Faulted, false},
                 Case{"cancel", TaskStatus::Canceled, false}}) {
    TaskCompletionSource<> source;
    int calls = 0;
    // A failed or cancelled source skips the callback, and in both cases the continuation ends as
    // canceled rather than passing the fault on.
    Task<void> continuation = pv::ContinueOnMainThread(source.task(), [&] { ++calls; });
    EXPECT_EQ(calls, 0) << c.name;
    if (c.outcome == TaskStatus::RanToCompletion) source.SetResult();
    if (c.outcome == TaskStatus::Faulted) source.SetException(std::make_exception_ptr(std::runtime_error("x")));
    if (c.outcome == TaskStatus::Canceled) source.SetCanceled();
    EXPECT_EQ(calls, c.runs ? 1 : 0) << c.name;
    EXPECT_EQ(continuation.IsCompletedSuccessfully(), c.runs) << c.name;
    EXPECT_EQ(continuation.IsCanceled(), !c.runs) << c.name;
  }
}

TEST(TaskTest, ADroppedCompletionSourceAndAnEndingEngineDestroyWhatWaitsOnThem) {
  struct Guard {
    int* destroyed;
    ~Guard() { ++*destroyed; }
  };
  int destroyed = 0;
  bool resumed = false;
  auto waitOn = [&](Task<void> task) -> Task<void> {
    Guard guard{&destroyed};
    co_await task;
    resumed = true;
  };
  {
    // Held in a block of its own so the engine ends before the last checks, while the counter, the
    // flag and the lambda the coroutines use outlive it.
    auto engine = std::make_unique<pv::testing::TestEngine>();
    Task<void> onSource;
    {
      // The source goes with nothing set: the coroutine waiting on it is destroyed, and its own
      // task stays incomplete.
      TaskCompletionSource<> source;
      onSource = waitOn(source.task());
    }
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(onSource.IsCompleted());
    // No frame runs, so the delay cannot expire; it is the engine's end that destroys this
    // coroutine.
    waitOn(pv::Delay(60'000));
  }
  EXPECT_EQ(destroyed, 2) << "the engine's end destroys coroutines still waiting on delays";
  EXPECT_FALSE(resumed);
}

}  // namespace

namespace {

TEST(MainThreadQueueTest, WorkPostedFromWorkersRunsInTheNextResumePhaseInOrder) {
  pv::testing::TestEngine engine;
  pv::LogCapture log;
  std::shared_ptr<pv::MainThreadQueue> queue = pv::tasks::MainThread();
  std::vector<int> ran;
  std::thread worker([&] {
    // i is captured by value, as the loop is long over when the work runs.
    for (int i = 0; i < 3; ++i) queue->Post([&ran, i] { ran.push_back(i); });
    queue->Post([] { throw std::runtime_error("bad work"); });
    queue->Post([&ran] { ran.push_back(99); });
  });
  worker.join();
  EXPECT_TRUE(ran.empty());
  engine.Frames(1);
  EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 99})) << "work after a throwing one still runs";
  EXPECT_EQ(log.Count(pv::LogLevel::Error, "bad work"), 1);
}

}  // namespace
