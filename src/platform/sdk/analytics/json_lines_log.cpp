#include "platform/sdk/analytics/json_lines_log.h"

#include <chrono>
#include <system_error>
#include <thread>

#include "platform/engine/log.h"

namespace pv::sdk {

// The one thread that writes every log: a thread per log cost each SDK stand-in a stack, a malloc
// arena and a join at exit, for a few lines a second.
class JsonLinesLog::Writer {
 public:
  // A pass at least this often; a burst of this many records in one log asks for one at once.
  static constexpr auto kInterval = std::chrono::milliseconds(20);
  static constexpr std::size_t kWakeAt = 512;

  static Writer& Get() {
    static Writer writer;  // ends after main(), once every log is gone
    return writer;
  }

  void Add(JsonLinesLog& log) {
    std::lock_guard lock(logsMutex_);
    logs_.push_back(&log);
  }
  // Returns once no pass is writing `log`, so the caller has it to itself.
  void Remove(JsonLinesLog& log) {
    std::lock_guard lock(logsMutex_);
    std::erase(logs_, &log);
  }
  // Starts the thread the first time; `now` asks for a pass at once.
  void Wake(bool now) {
    std::call_once(started_, [this] { thread_ = std::jthread([this](std::stop_token stop) { Run(stop); }); });
    if (!now) return;
    {
      std::lock_guard lock(wakeMutex_);
      woken_ = true;
    }
    wake_.notify_one();
  }

 private:
  void Run(std::stop_token stop) {
    for (;;) {
      {
        std::unique_lock lock(wakeMutex_);
        wake_.wait_for(lock, stop, kInterval, [&] { return woken_; });
        woken_ = false;
      }
      {
        // Held for the whole pass (file I/O included) so that Remove() waits for it; writers of
        // records never take it.
        std::lock_guard lock(logsMutex_);
        for (JsonLinesLog* log : logs_) log->WritePending();
      }
      if (stop.stop_requested()) return;
    }
  }

  std::mutex logsMutex_;
  std::vector<JsonLinesLog*> logs_;
  std::mutex wakeMutex_;
  std::condition_variable_any wake_;
  bool woken_ = false;
  std::once_flag started_;
  std::jthread thread_;  // last: it stops and joins before the members it uses go
};

std::int64_t UnixMillisNow() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

JsonLinesLog::JsonLinesLog(std::filesystem::path file) : file_(std::move(file)) { Writer::Get().Add(*this); }

JsonLinesLog::~JsonLinesLog() {
  Writer::Get().Remove(*this);
  WritePending();
}

void JsonLinesLog::Write(std::string kind, std::string event, EventParams params) {
  std::int64_t time = UnixMillisNow();
  bool wake;
  {
    std::lock_guard lock(mutex_);
    inbox_.push_back({time, std::move(kind), std::move(event), std::move(params)});
    ++queuedCount_;
    wake = inbox_.size() == Writer::kWakeAt;
  }
  Writer::Get().Wake(wake);
}

void JsonLinesLog::Flush() {
  std::unique_lock lock(mutex_);
  std::uint64_t target = queuedCount_;
  if (writtenCount_ >= target) return;
  lock.unlock();
  Writer::Get().Wake(true);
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
