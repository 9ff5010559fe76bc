// ProductAnalyticsClient: the product-analytics SDK stand-in. Events are queued on a durable queue
// and POSTed in batches, as JSON, to the events collector named at Initialize():
//   {"api_key": "...", "events": [{"event": name, "insert_id": uuid, "time": ms, "params": {...}}]}
// Each event gets its insert id when it enters the queue, so a batch that is sent again after a
// lost answer carries the same ids and the collector drops the copies. An event name may be given
// a fixed insert id (SetInsertId), so that an event of which an installation has one (the install
// events) is stored once however often, and by however many runs, it is sent.
// LogEvent only takes a short lock. At the end of each frame (and on a pause, at the quit and in
// the destructor) the events logged since are written to the queue file (event_queue_file.h) in
// one append: an event is on disk by the end of the frame it was logged in, whatever the collector
// does, and a killed process keeps it. A write that fails (a full disk) is logged once and tried
// again each frame; the events wait in memory meanwhile and are sent only once written.
// Sending runs apart from the writing: one request at a time through HttpClient (its own worker;
// the browser's fetch on the web), answered on the main thread. While the collector is down (no
// answer, a 5xx, 408 or 429) the batch is retried with back-off: retryStartMs, doubled after each
// failure up to retryMaxMs. Another 4xx drops the batch with an error line. The queue holds at most
// maxQueuedEvents; past that the oldest events are dropped (never the batch in flight), with one
// warning line per drop saying how many. The queue file is read back at Initialize(), so nothing
// unsent is lost to a restart; a file that cannot be read is kept aside as ".corrupt".
// With no collector address the client keeps its JSON-lines log ("product_analytics.jsonl") only.
// Main thread: construction, Initialize, WriteQueue and the counters; LogEvent, SetInsertId and
// WasDelivered from any thread. Depends on the engine (its frame, pause and quit), platform/sdk/http,
// event_queue_file.h, json_lines_log.h and sdk_settings.h.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/di/inject.h"
#include "platform/engine/event.h"
#include "platform/sdk/analytics/event_queue_file.h"
#include "platform/sdk/analytics/json_lines_log.h"
#include "platform/sdk/analytics/sdk_settings.h"
#include "platform/sdk/http/http.h"
#include "platform/tasks/task.h"

namespace pv {
class Engine;
}  // namespace pv

namespace pv::sdk {

class ProductAnalyticsClient {
 public:
  using Inject = di::Ctor<const ProductAnalyticsSettings&>;
  // Runs on the current engine and keeps its files in its data directory.
  explicit ProductAnalyticsClient(const ProductAnalyticsSettings& settings);
  ProductAnalyticsClient(Engine& engine, const ProductAnalyticsSettings& settings, std::filesystem::path folder);
  // Writes what was logged; a request in flight is aborted and its events stay queued for the next run.
  ~ProductAnalyticsClient();
  ProductAnalyticsClient(const ProductAnalyticsClient&) = delete;
  ProductAnalyticsClient& operator=(const ProductAnalyticsClient&) = delete;

  // Writes every event to the JSON-lines log as well.
  void SetLoggingEnabled(bool enabled) { logging_ = enabled; }
  // Queues a "session_start" event at Initialize().
  void SetTrackingSessionEvents(bool enabled) { trackSessions_ = enabled; }
  // Starts sending to `serverUrl` (empty: no sending) with `apiKey`, after reading back the queue
  // an earlier run left. Call once; events logged before wait for it in memory.
  void Initialize(std::string serverUrl, std::string apiKey);
  // Queues an event.
  void LogEvent(std::string name, EventParams params);
  // Events named `eventName` logged from now on carry `insertId` instead of a fresh one.
  void SetInsertId(std::string eventName, std::string insertId);
  // Whether an event of that name has reached the collector in this run (without a collector:
  // whether one was written to the log).
  bool WasDelivered(std::string_view eventName) const;

  // Writes the events logged so far to the queue file now.
  void WriteQueue();
  // Nothing logged is waiting to be written or sent, and no request is in flight.
  bool idle() const;
  std::uint64_t sentCount() const { return sent_; }
  std::uint64_t droppedCount() const { return dropped_; }
  std::uint64_t failedAttempts() const { return failedAttempts_; }
  const std::filesystem::path& queueFile() const { return queueFile_.file(); }
  JsonLinesLog& log() { return log_; }

 private:
  struct Incoming {
    std::string name;
    EventParams params;
    std::int64_t time;
  };
  void EndOfFrame();
  void DropOverflow();
  void RemoveFromHead(std::size_t count);
  void Delivered(std::size_t count);
  void StartSendingIfDue();
  Task<void> SendBatch(std::size_t count);

  Engine& engine_;
  const ProductAnalyticsSettings settings_;
  EventQueueFile queueFile_;
  JsonLinesLog log_;
  bool logging_ = false;
  bool trackSessions_ = false;
  bool initialized_ = false;
  bool sending_ = false;  // a collector address was given
  std::string serverUrl_;
  std::string apiKey_;

  mutable std::mutex mutex_;  // guards the three below
  std::vector<Incoming> inbox_;
  std::map<std::string, std::string, std::less<>> insertIds_;
  std::set<std::string, std::less<>> delivered_;

  // The main thread's own.
  std::vector<QueuedEvent> unwritten_;  // made into text, not yet in the file
  std::deque<QueuedEvent> queue_;       // in the file, not yet sent; oldest first
  std::size_t removedSinceCompaction_ = 0;
  bool writeFailing_ = false;
  std::size_t inFlight_ = 0;  // events of the head in the request under way
  std::chrono::milliseconds retryDelay_{0};
  std::chrono::steady_clock::time_point nextAttempt_{};
  std::chrono::steady_clock::time_point lastSend_{};
  std::uint64_t sent_ = 0;
  std::uint64_t dropped_ = 0;
  std::uint64_t failedAttempts_ = 0;
  std::vector<ScopedConnection> connections_;
  int frameHook_ = -1;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  HttpClient http_;  // last: goes first, ending the request in flight before the state it reports to
};

// A random UUID (version 4) in text form.
std::string NewInsertId();

}  // namespace pv::sdk
