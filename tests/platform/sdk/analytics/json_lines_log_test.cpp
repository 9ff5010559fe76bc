/*
 * The JSON-lines log is checked for sharing one background writer, for keeping order and for
 * losing nothing on destruction. Records are written from one or two threads, then the log is
 * flushed or destroyed, and the file is read back and parsed. Flushing or destroying first is
 * essential, because writing merely queues a record.
 */
#include "platform/sdk/analytics/json_lines_log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "common/test_engine.h"

namespace pv::sdk {
namespace {

// Parsing throws on a half-written line and at() on a missing field, so reading the events also
// checks that each line is a complete record.
std::vector<std::string> Events(const std::filesystem::path& file) {
  std::vector<std::string> events;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) events.push_back(nlohmann::json::parse(line).at("event"));
  return events;
}

// Linux lists one entry per thread of the process in this folder, so the test depends on that
// platform.
std::size_t ThreadCount() {
  auto tasks = std::filesystem::directory_iterator("/proc/self/task");
  return std::size_t(std::distance(begin(tasks), end(tasks)));
}

TEST(JsonLinesLogTest, LogsShareOneWriterThread) {
  pv::testing::TempDir dir;
  std::size_t before = ThreadCount();
  std::vector<std::unique_ptr<JsonLinesLog>> logs;
  for (int i = 0; i < 5; ++i) {
    logs.push_back(std::make_unique<JsonLinesLog>(dir.path() / ("log" + std::to_string(i) + ".jsonl")));
    logs.back()->Write("event", "first");
  }
  // The count is taken after flushing, when the writer must have started.
  for (auto& log : logs) log->Flush();
  // At most one, not exactly one: the shared writer may already have been running when the first
  // count was made.
  EXPECT_LE(ThreadCount(), before + 1);
  for (auto& log : logs) EXPECT_EQ(Events(log->file()), std::vector<std::string>{"first"});
}

TEST(JsonLinesLogTest, RecordsKeepTheirOrderPerLogAndNoneIsLostAtTheEnd) {
  pv::testing::TempDir dir;
  auto a = std::make_unique<JsonLinesLog>(dir.path() / "sub" / "a.jsonl");  // its folder is made
  auto b = std::make_unique<JsonLinesLog>(dir.path() / "b.jsonl");
  constexpr int kCount = 2000;  // several wake-ups' worth
  // Each log has a single producing thread, so its order is well defined even though both feed the
  // same writer at once.
  std::thread other([&] {
    for (int i = 0; i < kCount; ++i) b->Write("event", std::to_string(i));
  });
  for (int i = 0; i < kCount; ++i) a->Write("event", std::to_string(i));
  other.join();
  a->Flush();
  std::vector<std::string> expected;
  for (int i = 0; i < kCount; ++i) expected.push_back(std::to_string(i));
  EXPECT_EQ(Events(a->file()), expected);

  // The path is copied first, because the log that holds it is gone after the reset.
  std::filesystem::path bFile = b->file();
  b.reset();  // what is still queued is written on the way out
  EXPECT_EQ(Events(bFile), expected);
}

}  // namespace
}  // namespace pv::sdk
