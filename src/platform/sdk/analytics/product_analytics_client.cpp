/*
 * Carries events from the calling threads to an HTTP collector by way of a queue held both in
 * memory and in a file. LogEvent only adds to inbox_; the worker in Run swaps that out,
 * TakeIncoming turns each event into one line of JSON for queue_ and the file, and SendBatch posts
 * from the head and removes what was settled. inbox_ and workerPending_ are shared under mutex_,
 * while queue_, queueOut_ and the back-off fields are touched by the worker alone and need no
 * lock. The worker does nothing until Initialize sets started_.
 */
#include "platform/sdk/analytics/product_analytics_client.h"

#include <random>
#include <sstream>
#include <system_error>

#include "platform/engine/file_system.h"
#include "platform/engine/log.h"
#include "platform/sdk/analytics/sdk_log_file.h"
#include "platform/sdk/http/http.h"

namespace pv::sdk {

namespace {

constexpr auto kWorkerInterval = std::chrono::milliseconds(20);
constexpr std::size_t kWakeAt = 1024;
constexpr std::size_t kCompactAfter = 20000;  // removed lines before the queue file is rewritten

// True keeps the batch for another try, false lets SendBatch drop it: a 503 is retried, a 400 is
// not.
bool CollectorIsDown(const HttpResponse& response) {
  return !response.answered() || response.status >= 500 || response.status == 408 || response.status == 429;
}

}  // namespace

std::string NewInsertId() {
  // One generator per thread, so callers need no lock; two 32-bit draws make its 64-bit seed.
  thread_local std::mt19937_64 random([] {
    std::random_device seed;
    return (std::uint64_t(seed()) << 32) ^ seed();
  }());
  std::uint64_t high = random(), low = random();
  // The masks overwrite fixed bits only: the third group then starts with 4, and the fourth with
  // 8, 9, a or b.
  high = (high & 0xffffffffffff0fffull) | 0x0000000000004000ull;  // version 4
  low = (low & 0x3fffffffffffffffull) | 0x8000000000000000ull;    // RFC 4122 variant
  // 32 hex digits, 4 hyphens and the terminating zero.
  char text[37];
  std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%012llx", unsigned(high >> 32), unsigned(high >> 16) & 0xffff,
                unsigned(high) & 0xffff, unsigned(low >> 48), static_cast<unsigned long long>(low & 0xffffffffffffull));
  return text;
}

ProductAnalyticsClient::ProductAnalyticsClient(const ProductAnalyticsSettings& settings)
    : ProductAnalyticsClient(settings, SdkFile("")) {}

ProductAnalyticsClient::ProductAnalyticsClient(const ProductAnalyticsSettings& settings, std::filesystem::path folder)
    : settings_(settings),
      queueFile_(folder / "product_analytics_queue.jsonl"),
      log_(folder / "product_analytics.jsonl"),
      worker_([this](std::stop_token stop) { Run(stop); }) {}

ProductAnalyticsClient::~ProductAnalyticsClient() {
  // The join happens when worker_ is destroyed, before the members it uses.
  worker_.request_stop();
  wake_.notify_all();
}

void ProductAnalyticsClient::Initialize(std::string serverUrl, std::string apiKey) {
  {
    std::lock_guard lock(mutex_);
    serverUrl_ = std::move(serverUrl);
    apiKey_ = std::move(apiKey);
    started_ = true;
  }
  // Called after the block above has released mutex_, because LogEvent locks it again.
  if (trackSessions_) LogEvent("session_start", {});
  wake_.notify_one();
}

void ProductAnalyticsClient::LogEvent(std::string name, EventParams params) {
  // Taken in the caller, so the time is that of the event and not of the worker's later pass.
  std::int64_t time = UnixMillisNow();
  bool wake;
  {
    std::lock_guard lock(mutex_);
    inbox_.push_back({std::move(name), std::move(params), time});
    // Equality gives one wake per filling: the 1024th event notifies, the 1025th does not. The
    // worker tests the size itself before it waits, so a notification sent while it is busy costs
    // nothing.
    wake = inbox_.size() == kWakeAt;
  }
  if (wake) wake_.notify_one();
}

bool ProductAnalyticsClient::WaitUntilSent(std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  wake_.notify_one();
  // Both parts are needed, since a swapped-out event has left inbox_ but is still counted in
  // workerPending_. Dropped events leave that count too, so true does not prove delivery.
  return progress_.wait_for(lock, timeout, [&] { return inbox_.empty() && workerPending_ == 0; });
}

void ProductAnalyticsClient::Run(std::stop_token stop) {
  {
    std::unique_lock lock(mutex_);
    // False means a stop came before Initialize; no queue file has been touched then.
    if (!wake_.wait(lock, stop, [&] { return started_; })) return;
  }
  const bool sending = !serverUrl_.empty();  // set once, before started_
  if (sending) LoadQueue();
  std::vector<Incoming> incoming;
  while (!stop.stop_requested()) {
    {
      std::unique_lock lock(mutex_);
      auto now = std::chrono::steady_clock::now();
      bool canSend = sending && !queue_.empty() && now >= nextAttempt_;
      // A full batch goes at once; otherwise wait for more events, the send interval or the back-off.
      if (!(canSend && queue_.size() >= std::size_t(settings_.batchSize)) && inbox_.size() < kWakeAt) {
        // With 3000 ms of back-off left and a 1000 ms send interval the wait is 1000 ms, so new
        // events still reach the file while sending is held off. With no back-off the difference
        // is negative and the wait is 20 ms.
        auto wait = queue_.empty() || !sending ? kWorkerInterval
                                               : std::max(kWorkerInterval, std::chrono::duration_cast<std::chrono::milliseconds>(
                                                                               nextAttempt_ - now));
        wake_.wait_for(lock, stop, std::min(wait, std::chrono::milliseconds(settings_.sendIntervalMs)),
                       [&] { return inbox_.size() >= kWakeAt; });
      }
      // TakeIncoming must leave this vector empty, or old events would be swapped back into
      // inbox_. Counting them under the same lock leaves no moment when WaitUntilSent could miss
      // them.
      incoming.swap(inbox_);
      workerPending_ += incoming.size();
    }
    if (!incoming.empty()) TakeIncoming(incoming);
    if (sending && !queue_.empty() && std::chrono::steady_clock::now() >= nextAttempt_) SendBatch(stop);
    {
      std::lock_guard lock(mutex_);
      // Replaces the count instead of adjusting it, as queue_ now holds all that the worker still
      // owes.
      workerPending_ = sending ? queue_.size() : 0;
    }
    progress_.notify_all();
  }
}

// Replays the file from the top: events a, b, c followed by {"removed":2} leave only c.
void ProductAnalyticsClient::LoadQueue() {
  FileSystem& files = FileSystem::Native();
  if (!files.Exists(queueFile_)) return;
  std::string text;
  try {
    text = files.Read(queueFile_);
  } catch (const std::system_error&) {
  }
  std::deque<std::string> events;
  bool corrupt = false;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) break;  // a torn last line: the write that made it never finished
    std::string_view line(text.data() + start, end - start);
    start = end + 1;
    // With exceptions off, bad text gives a discarded value, which is no object and so ends in the
    // corrupt branch.
    nlohmann::json json = nlohmann::json::parse(line, nullptr, false);
    if (json.is_object() && json.contains("event") && json.contains("insert_id")) {
      events.emplace_back(line);
    } else if (json.is_object() && json.contains("removed") && json["removed"].is_number_unsigned() &&
               json["removed"].get<std::size_t>() <= events.size()) {
      events.erase(events.begin(), events.begin() + json["removed"].get<std::ptrdiff_t>());
    } else {
      corrupt = true;
      break;
    }
  }
  if (corrupt) {
    std::filesystem::path aside = queueFile_;
    aside += ".corrupt";
    std::error_code ignored;
    std::filesystem::rename(queueFile_, aside, ignored);
    log::Error("ProductAnalyticsClient: the event queue file cannot be read; it is kept as '" +
               aside.filename().string() + "' and a fresh queue starts");
    events.clear();
  }
  queue_ = std::move(events);
  if (queue_.size() > std::size_t(settings_.maxQueuedEvents)) {
    RemoveFromHead(queue_.size() - std::size_t(settings_.maxQueuedEvents));
  }
  // Folds the removed lines away, cuts off a torn tail that the next append would otherwise run
  // into, and opens queueOut_.
  CompactQueueFile();
}

void ProductAnalyticsClient::TakeIncoming(std::vector<Incoming>& incoming) {
  const bool sending = !serverUrl_.empty();
  // Covers a stream that failed to open earlier: the whole of queue_ is written again, not just
  // the new events.
  if (sending && !queueOut_.is_open()) CompactQueueFile();
  std::string lines;
  for (Incoming& event : incoming) {
    // Must come before the name is moved into the JSON below.
    if (logging_) log_.Write("event", event.name, event.params);
    if (!sending) continue;
    nlohmann::ordered_json json = {{"event", std::move(event.name)}, {"insert_id", NewInsertId()},
                                   {"time", event.time}, {"params", ToJson(event.params)}};
    // Invalid UTF-8 is replaced, as an exception here would end the process from the worker
    // thread. Line breaks inside strings are escaped, which keeps one event to a line.
    std::string text = json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    lines += text;
    lines += '\n';
    queue_.push_back(std::move(text));
  }
  incoming.clear();
  if (!sending) return;
  // Written before SendBatch can see these events, so a removed line always follows the events it
  // counts.
  queueOut_ << lines;
  queueOut_.flush();
  std::size_t limit = std::size_t(std::max(1, settings_.maxQueuedEvents));
  if (queue_.size() > limit) {
    std::size_t over = queue_.size() - limit;
    RemoveFromHead(over);
    dropped_ += over;
    log::Warning("ProductAnalyticsClient: the event queue is full; dropped the " + std::to_string(over) +
                 " oldest events");
  }
}

// `count` must not exceed queue_.size(). The erase comes first, so a compaction writes only what
// remains; otherwise one short line saves rewriting the file.
void ProductAnalyticsClient::RemoveFromHead(std::size_t count) {
  queue_.erase(queue_.begin(), queue_.begin() + std::ptrdiff_t(count));
  removedSinceCompaction_ += count;
  if (queue_.empty() || removedSinceCompaction_ >= kCompactAfter) {
    CompactQueueFile();
  } else if (queueOut_.is_open()) {
    queueOut_ << "{\"removed\":" << count << "}\n";
    queueOut_.flush();
  }
}

void ProductAnalyticsClient::CompactQueueFile() {
  // Closed before the file is replaced and reopened afterwards, so later lines are added to the
  // new file.
  queueOut_.close();
  std::string text;
  for (const std::string& event : queue_) {
    text += event;
    text += '\n';
  }
  try {
    FileSystem::Native().CreateDirectories(queueFile_.parent_path());
    ReplaceFile(FileSystem::Native(), queueFile_, text);
  } catch (const std::exception& error) {
    log::Error(std::string("ProductAnalyticsClient: cannot write the event queue: ") + error.what());
  }
  queueOut_.open(queueFile_, std::ios::binary | std::ios::app);
  removedSinceCompaction_ = 0;
}

bool ProductAnalyticsClient::SendBatch(std::stop_token stop) {
  std::size_t count = std::min(queue_.size(), std::size_t(std::max(1, settings_.batchSize)));
  HttpRequest request;
  request.method = "POST";
  request.url = serverUrl_;
  request.headers = {"Content-Type: application/json"};
  request.timeout = std::chrono::milliseconds(settings_.requestTimeoutMs);
  request.body = nlohmann::json{{"api_key", apiKey_}}.dump();
  // The queued texts are already JSON and are joined as they stand: {"api_key":"k"} with events A
  // and B becomes {"api_key":"k","events":[A,B]}.
  request.body.pop_back();  // the closing brace; the events follow
  request.body += ",\"events\":[";
  for (std::size_t i = 0; i < count; ++i) {
    if (i) request.body += ',';
    request.body += queue_[i];
  }
  request.body += "]}";

  HttpResponse response = PerformHttp(request, stop);
  // The batch stays at the head and in the file, and goes out after the next start with the same
  // insert ids.
  if (stop.stop_requested()) return false;
  if (response.ok()) {
    RemoveFromHead(count);
    sent_ += count;
    retryDelay_ = std::chrono::milliseconds(0);
    nextAttempt_ = {};
    return true;
  }
  // Left at the head, a refused batch would block everything behind it. The result is true because
  // the collector did answer.
  if (!CollectorIsDown(response)) {
    RemoveFromHead(count);
    dropped_ += count;
    log::Error("ProductAnalyticsClient: the collector refused a batch (" + response.statusText + "); dropped " +
               std::to_string(count) + " events");
    return true;
  }
  ++failedAttempts_;
  // With the default settings the delays run 1000, 2000, 4000 and so on to 32000, then 60000,
  // where 64000 is capped.
  retryDelay_ = retryDelay_.count() == 0 ? std::chrono::milliseconds(settings_.retryStartMs)
                                         : std::min(retryDelay_ * 2, std::chrono::milliseconds(settings_.retryMaxMs));
  nextAttempt_ = std::chrono::steady_clock::now() + retryDelay_;
  log::Warning("ProductAnalyticsClient: the collector did not take a batch (" +
               (response.answered() ? response.statusText : response.error) + "); next try in " +
               std::to_string(retryDelay_.count()) + " ms");
  return false;
}

}  // namespace pv::sdk
