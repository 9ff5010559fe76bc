/*
 * Collects records in memory under a lock and appends them to a file in batches. Write() fills the
 * inbox and wakes the shared writer, whose passes call WritePending() to swap the inbox out and do
 * the slow work unlocked. Two running counts, queued and written, let Flush() know when its
 * records have been handled.
 */
#include "platform/sdk/analytics/json_lines_log.h"

#include <system_error>

#include "platform/engine/log.h"
#include "platform/sdk/analytics/json_lines_writer.h"

namespace pv::sdk {

std::int64_t UnixMillisNow() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

JsonLinesLog::JsonLinesLog(std::filesystem::path file) : file_(std::move(file)) { Writer::Add(*this); }

JsonLinesLog::~JsonLinesLog() {
  Writer::Remove(*this);
  WritePending();
}

void JsonLinesLog::Write(std::string kind, std::string event, EventParams params) {
  std::int64_t time = UnixMillisNow();
  bool wake;
  {
    std::lock_guard lock(mutex_);
    inbox_.push_back({time, std::move(kind), std::move(event), std::move(params)});
    ++queuedCount_;
    // Equality, not >=, so a growing inbox asks for an early pass once, at the 512th record, and
    // not again for each one after it.
    wake = inbox_.size() == Writer::kWakeAt;
  }
  Writer::Wake(wake);
}

void JsonLinesLog::Flush() {
  std::unique_lock lock(mutex_);
  std::uint64_t target = queuedCount_;
  if (writtenCount_ >= target) return;
  // The lock has to go before the wake: in the browser Wake() runs WritePending() on this very
  // thread, and that takes the same mutex.
  lock.unlock();
  Writer::Wake(true);
  lock.lock();
  written_.wait(lock, [&] { return writtenCount_ >= target; });
}

void JsonLinesLog::WritePending() {
  std::vector<Record> batch;
  {
    std::lock_guard lock(mutex_);
    batch.swap(inbox_);
  }
  if (!batch.empty()) {
    std::string text;
    for (Record& record : batch) {
      nlohmann::ordered_json line = {{"time", record.time}, {"kind", record.kind}, {"event", record.event},
                                     {"params", ToJson(record.params)}};
      text += line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
      text += '\n';
    }
    if (!out_.is_open()) {
      std::error_code ignored;
      std::filesystem::create_directories(file_.parent_path(), ignored);
      out_.open(file_, std::ios::binary | std::ios::app);
    }
    out_ << text;
    out_.flush();
    if (!out_ && !reportedFailure_) {
      log::Error("JsonLinesLog: cannot write " + file_.filename().string());
      reportedFailure_ = true;
    }
  }
  {
    std::lock_guard lock(mutex_);
    writtenCount_ += batch.size();
  }
  written_.notify_all();
}

}  // namespace pv::sdk
