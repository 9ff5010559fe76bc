// The durable writer: order, replacement of waiting jobs, failures that stay failed until a retry
// succeeds, and nothing dropped when the writer goes.
#include "platform/engine/durable_writer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <future>
#include <mutex>
#include <vector>

#include "common/test_engine.h"
#include "platform/engine/engine.h"
#include "platform/engine/file_system.h"
#include "platform/engine/log.h"

namespace pv {
namespace {

// One way to make a writer. The plain function pointer suffices because the lambdas below capture
// nothing, and each test gets a fresh writer from it.
struct Factory {
  const char* name;
  std::unique_ptr<DurableWriter> (*make)();
};
void PrintTo(const Factory& f, std::ostream* out) { *out << f.name; }

// The second lambda spells out its return type: make_unique yields a pointer to the derived class,
// and a lambda returning that would not convert to the type of make.
const Factory kWriters[] = {
    {"Threaded", [] { return DurableWriter::Create(); }},
    {"Inline", []() -> std::unique_ptr<DurableWriter> { return std::make_unique<InlineDurableWriter>(); }},
};

class DurableWriterTest : public ::testing::TestWithParam<Factory> {};

TEST_P(DurableWriterTest, AFailedJobStaysFailedUntilARetrySucceeds) {
  LogCapture log;
  auto writer = GetParam().make();
  // Atomic because the threaded writer runs the job off the test's thread while the test reads and
  // changes these.
  std::atomic<bool> diskFull = true;
  std::atomic<int> runs = 0;
  writer->Submit("saves", [&] {
    ++runs;
    if (diskFull) throw FileWriteError("cannot save UserData.sav: No space left on device");
  });
  EXPECT_THROW(writer->Wait("saves"), FileWriteError);
  EXPECT_EQ(writer->Failure("saves"), "cannot save UserData.sav: No space left on device");
  // Wait throws the job's error, while WaitAll reports it through its return value.
  EXPECT_FALSE(writer->WaitAll());
  EXPECT_GE(log.Count(LogLevel::Error, "UserData.sav"), 1);
  EXPECT_FALSE(writer->Failure("prefs")) << "other keys are not touched";

  diskFull = false;
  // How often the job has run by now is not fixed, so the test counts from here and expects
  // exactly one more run.
  int before = runs;
  EXPECT_NO_THROW(writer->Wait("saves")) << "a wait retries the failed job at once";
  EXPECT_EQ(runs, before + 1);
  EXPECT_FALSE(writer->Failure("saves"));
  EXPECT_TRUE(writer->WaitAll());
}

INSTANTIATE_TEST_SUITE_P(Both, DurableWriterTest, ::testing::ValuesIn(kWriters),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ThreadedDurableWriterTest, JobsRunInOrderAndANewerOneReplacesOneStillWaiting) {
  auto writer = DurableWriter::Create();
  std::mutex mutex;
  std::vector<std::string> ran;
  // Builds a job that notes its name when run. The name is copied because the parameter is gone by
  // then; the mutex and the list are captured by reference and outlive the jobs.
  auto record = [&](std::string what) {
    return [&, what] {
      std::lock_guard lock(mutex);
      ran.push_back(what);
    };
  };
  // Two promises make the order certain: started tells that "a" has left the queue, and gate keeps
  // it running until the other jobs are submitted.
  std::promise<void> gate;
  std::promise<void> started;
  writer->Submit("a", [&] {
    started.set_value();
    gate.get_future().wait();
    record("a")();
  });
  started.get_future().wait();  // "a" runs; the rest wait behind it
  writer->Submit("b", record("b1"));
  writer->Submit("c", record("c"));
  // Takes over the place of "b1" ahead of "c", so the result is a, b2, c and not a, c, b2.
  writer->Submit("b", record("b2"));
  gate.set_value();
  EXPECT_TRUE(writer->WaitAll());
  EXPECT_EQ(ran, (std::vector<std::string>{"a", "b2", "c"}));
}

TEST(ThreadedDurableWriterTest, GoingAwayFinishesWhatIsQueued) {
  std::atomic<int> written = 0;
  {
    auto writer = DurableWriter::Create();
    // Each job has its own key, so none replaces another. The sleeps leave work pending when the
    // scope ends, and the writer's destructor has to finish it.
    for (int i = 0; i < 3; ++i) {
      writer->Submit("key " + std::to_string(i), [&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ++written;
      });
    }
  }
  EXPECT_EQ(written, 3);
}

// The program's way out (a closed window, SIGTERM, SIGINT: Shutdown()) and its way to the
// background (focus loss, pause) return only once what was queued is on disk.
TEST(ThreadedDurableWriterTest, LeavingOrGoingToTheBackgroundWaitsForPendingSaves) {
  const std::pair<const char*, std::function<void(Engine&)>> ways[] = {
      {"focus loss", [](Engine& e) { e.RaiseFocus(false); }},
      {"pause", [](Engine& e) { e.RaisePause(true); }},
      {"shutdown", [](Engine& e) { EXPECT_TRUE(e.Shutdown()); }},
  };
  for (const auto& [way, take] : ways) {
    SCOPED_TRACE(way);
    testing::TempDir dir;
    std::atomic<bool> written = false;
    Engine engine({.dataDirectory = dir.path()});
    engine.durableWriter().Submit("saves", [&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      written = true;
    });
    take(engine);
    // Read while the engine still lives, so a flush in its destructor cannot make this pass.
    EXPECT_TRUE(written);
  }
}

}  // namespace
}  // namespace pv
