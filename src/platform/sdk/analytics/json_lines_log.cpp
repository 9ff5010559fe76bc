#include "platform/sdk/analytics/json_lines_log.h"

#include <chrono>
#include <fstream>
#include <system_error>

#include "platform/engine/log.h"

namespace pv::sdk {

namespace {
// The worker wakes at least this often; a burst of this many records wakes it at once.
constexpr auto kWriteInterval = std::chrono::milliseconds(20);
constexpr std::size_t kWakeAt = 512;
}  // namespace

std::int64_t UnixMillisNow() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

JsonLinesLog::JsonLinesLog(std::filesystem::path file)
    : file_(std::move(file)), worker_([this](std::stop_token stop) { Run(stop); }) {}

JsonLinesLog::~JsonLinesLog() {
  worker_.request_stop();
  wake_.notify_all();
}

void JsonLinesLog::Write(std::string kind, std::string event, EventParams params) {
  std::int64_t time = UnixMillisNow();
  bool wake;
  {
    std::lock_guard lock(mutex_);
    inbox_.push_back({time, std::move(kind), std::move(event), std::move(params)});
    ++queuedCount_;
    wake = inbox_.size() == kWakeAt;
  }
  if (wake) wake_.notify_one();
}

void JsonLinesLog::Flush() {
  std::unique_lock lock(mutex_);
  std::uint64_t target = queuedCount_;
  flushRequested_ = true;
  wake_.notify_one();
  written_.wait(lock, [&] { return writtenCount_ >= target; });
}

void JsonLinesLog::Run(std::stop_token stop) {
  std::ofstream out;
  std::vector<Record> batch;
  std::string text;
  bool reportedFailure = false;
  for (;;) {
    {
      std::unique_lock lock(mutex_);
      wake_.wait_for(lock, stop, kWriteInterval, [&] { return flushRequested_ || inbox_.size() >= kWakeAt; });
      flushRequested_ = false;
      batch.swap(inbox_);
    }
    if (!batch.empty()) {
      text.clear();
      for (Record& record : batch) {
        nlohmann::ordered_json line = {{"time", record.time}, {"kind", record.kind}, {"event", record.event},
                                       {"params", ToJson(record.params)}};
        text += line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        text += '\n';
      }
      if (!out.is_open()) {
        std::error_code ignored;
        std::filesystem::create_directories(file_.parent_path(), ignored);
        out.open(file_, std::ios::binary | std::ios::app);
      }
      out << text;
      out.flush();
      if (!out && !reportedFailure) {
        log::Error("JsonLinesLog: cannot write " + file_.filename().string());
        reportedFailure = true;
      }
    }
    {
      std::lock_guard lock(mutex_);
      writtenCount_ += batch.size();
    }
    batch.clear();
    written_.notify_all();
    if (stop.stop_requested()) {
      std::lock_guard lock(mutex_);
      if (inbox_.empty()) return;
    }
  }
}

}  // namespace pv::sdk
