// ProductAnalyticsClient: the product-analytics SDK stand-in. Events are queued on a durable queue
// and POSTed in batches, as JSON, to the events collector named at Initialize():
//   {"api_key": "...", "events": [{"event": name, "insert_id": uuid, "time": ms, "params": {...}}]}
// Each event gets its insert id when it enters the queue, so a batch that is sent again after a
// lost answer carries the same ids and the collector can drop the copies.
// The queue lives in a file ("product_analytics_queue.jsonl"): an event line per queued event and
// a {"removed": n} line each time n events leave its head (sent or dropped); it is compacted when
// it empties or grows long, and read back at the next start, so nothing unsent is lost to a
// restart. A file that cannot be read is kept aside as ".corrupt" and a fresh queue starts (one
// error line); a torn last line (a crash while writing) is dropped quietly.
// While the collector is down (no answer, a 5xx, 408 or 429) the batch is retried with back-off:
// retryStartMs, doubled after each failure up to retryMaxMs. Another 4xx drops the batch (the
// collector will never take it) with an error line. The queue holds at most maxQueuedEvents; past
// that the oldest events are dropped, with one warning line per drop saying how many.
// All file and network work happens on the client's worker thread; LogEvent only takes a short
// lock. With no collector address the client keeps its JSON-lines log ("product_analytics.jsonl")
// only. Depends on platform/sdk/http, json_lines_log.h and sdk_settings.h.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/di/inject.h"
#include "platform/sdk/analytics/json_lines_log.h"
#include "platform/sdk/analytics/sdk_settings.h"

namespace pv::sdk {

class ProductAnalyticsClient {
 public:
  using Inject = di::Ctor<const ProductAnalyticsSettings&>;
  // Keeps its files in the engine's data directory.
  explicit ProductAnalyticsClient(const ProductAnalyticsSettings& settings);
  ProductAnalyticsClient(const ProductAnalyticsSettings& settings, std::filesystem::path folder);
  // Stops the worker (aborting a request in flight); what is unsent stays in the queue file.
  ~ProductAnalyticsClient();
  ProductAnalyticsClient(const ProductAnalyticsClient&) = delete;
  ProductAnalyticsClient& operator=(const ProductAnalyticsClient&) = delete;

  // Writes every event to the JSON-lines log as well.
  void SetLoggingEnabled(bool enabled) { logging_ = enabled; }
  // Queues a "session_start" event at Initialize().
  void SetTrackingSessionEvents(bool enabled) { trackSessions_ = enabled; }
  // Starts sending to `serverUrl` (empty: no sending) with `apiKey`. Call once, before LogEvent.
  void Initialize(std::string serverUrl, std::string apiKey);
  // Queues an event; safe from any thread.
  void LogEvent(std::string name, EventParams params);

  // Waits until every event logged so far has been sent (or, without a collector, written to the
  // queue file), or the timeout passed; returns whether it got there. For tests and tools.
  bool WaitUntilSent(std::chrono::milliseconds timeout);
  std::uint64_t sentCount() const { return sent_; }
  std::uint64_t droppedCount() const { return dropped_; }
  std::uint64_t failedAttempts() const { return failedAttempts_; }
  const std::filesystem::path& queueFile() const { return queueFile_; }
  JsonLinesLog& log() { return log_; }

 private:
  struct Incoming {
    std::string name;
    EventParams params;
    std::int64_t time;
  };
  void Run(std::stop_token stop);
  void LoadQueue();
  void TakeIncoming(std::vector<Incoming>& incoming);
  void RemoveFromHead(std::size_t count);
  void CompactQueueFile();
  // Sends one batch from the head; returns false when the collector was not reached.
  bool SendBatch(std::stop_token stop);

  const ProductAnalyticsSettings settings_;
  const std::filesystem::path queueFile_;
  JsonLinesLog log_;
  std::atomic<bool> logging_ = false;
  bool trackSessions_ = false;

  std::mutex mutex_;
  std::condition_variable_any wake_;
  std::condition_variable_any progress_;
  std::vector<Incoming> inbox_;
  std::string serverUrl_;
  std::string apiKey_;
  bool started_ = false;
  std::size_t workerPending_ = 0;  // events the worker holds that are not yet sent (or written)

  // The worker's own state.
  std::deque<std::string> queue_;  // event texts, oldest first
  std::ofstream queueOut_;
  std::size_t removedSinceCompaction_ = 0;
  std::chrono::milliseconds retryDelay_{0};
  std::chrono::steady_clock::time_point nextAttempt_{};

  std::atomic<std::uint64_t> sent_ = 0;
  std::atomic<std::uint64_t> dropped_ = 0;
  std::atomic<std::uint64_t> failedAttempts_ = 0;
  std::jthread worker_;  // last: stops before the state it uses goes
};

// A random UUID (version 4) in text form.
std::string NewInsertId();

}  // namespace pv::sdk
