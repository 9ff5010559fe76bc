// JsonLinesLog: the record an SDK stand-in keeps of what it delivered, one JSON object per line
// ({"time": ms since 1970 UTC, "kind": ..., "event": ..., "params": {...}}) appended to a file.
// Write() only queues the record (a short lock, no I/O). One writer thread, shared by every log of
// the process and started by the first record, turns records into text and appends them, in the
// order written, every few milliseconds or when many are waiting.
// Does not: rotate or trim the file, or read it back.
// Depends on event_params.h and the standard library's threads and files.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "platform/sdk/analytics/event_params.h"

namespace pv::sdk {

class JsonLinesLog {
 public:
  // Appends to `file`; its folder is made when the first record is written.
  explicit JsonLinesLog(std::filesystem::path file);
  // Writes what is still queued.
  ~JsonLinesLog();
  JsonLinesLog(const JsonLinesLog&) = delete;
  JsonLinesLog& operator=(const JsonLinesLog&) = delete;

  // Queues one record; safe from any thread.
  void Write(std::string kind, std::string event, EventParams params = {});
  // Returns once every record queued before the call is in the file.
  void Flush();

  const std::filesystem::path& file() const { return file_; }

 private:
  struct Record {
    std::int64_t time;
    std::string kind;
    std::string event;
    EventParams params;
  };
  class Writer;
  // Appends what is queued; only on the writer thread, or by the destructor once the writer has let go.
  void WritePending();

  const std::filesystem::path file_;
  std::mutex mutex_;
  std::condition_variable_any written_;
  std::vector<Record> inbox_;
  std::uint64_t queuedCount_ = 0;
  std::uint64_t writtenCount_ = 0;
  // The writer's own.
  std::ofstream out_;
  bool reportedFailure_ = false;
};

// Milliseconds since 1970-01-01 00:00:00 UTC, now.
std::int64_t UnixMillisNow();

}  // namespace pv::sdk
