#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/sdk/analytics/json_lines_writer.h"

namespace pv::sdk {

// The one thread that writes every log: a thread per log cost each SDK stand-in a stack, a malloc
// arena and a join at exit, for a few lines a second.
class JsonLinesLog::Writer::Thread {
 public:
  // A pass at least this often.
  static constexpr auto kInterval = std::chrono::milliseconds(20);

  static Thread& Get() {
    static Thread writer;  // ends after main(), once every log is gone
    return writer;
  }

  void Add(JsonLinesLog& log) {
    std::lock_guard lock(logsMutex_);
    logs_.push_back(&log);
  }
  void Remove(JsonLinesLog& log) {
    std::lock_guard lock(logsMutex_);
    std::erase(logs_, &log);
  }
  // Starts the thread the first time.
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
        for (JsonLinesLog* log : logs_) WritePending(*log);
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

void JsonLinesLog::Writer::Add(JsonLinesLog& log) { Thread::Get().Add(log); }
void JsonLinesLog::Writer::Remove(JsonLinesLog& log) { Thread::Get().Remove(log); }
void JsonLinesLog::Writer::Wake(bool now) { Thread::Get().Wake(now); }

}  // namespace pv::sdk
