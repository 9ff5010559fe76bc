/*
 * Carries events from any thread to a collector over HTTP, by way of a file that outlives the
 * process. LogEvent() only fills inbox_; at the end of each frame WriteQueue() turns that into
 * JSON in unwritten_, appends it to the queue file and then moves it to queue_.
 * StartSendingIfDue() posts the head of queue_ as one batch at a time, and the answer decides
 * whether the batch is removed or tried again later. mutex_ covers the inbox, the insert ids and
 * the delivered names, while the queue itself is changed without it on the frame's path.
 */
#include "platform/sdk/analytics/product_analytics_client.h"

#include <random>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/sdk/analytics/sdk_log_file.h"

namespace pv::sdk {

namespace {

constexpr std::size_t kCompactAfter = 20000;  // removed lines before the queue file is rewritten

// Tells "try later" from "refused": no answer, 503 or 429 keeps the batch for a retry, while a 400
// drops it, since the same bytes would be refused again and block the events behind them.
bool CollectorIsDown(const HttpResponse& response) {
  return !response.answered() || response.status >= 500 || response.status == 408 || response.status == 429;
}

}  // namespace

std::string NewInsertId() {
  thread_local std::mt19937_64 random([] {
    std::random_device seed;
    return (std::uint64_t(seed()) << 32) ^ seed();
  }());
  std::uint64_t high = random(), low = random();
  high = (high & 0xffffffffffff0fffull) | 0x0000000000004000ull;  // version 4
  low = (low & 0x3fffffffffffffffull) | 0x8000000000000000ull;    // RFC 4122 variant
  // 36 characters (32 hex digits and 4 dashes) and the closing zero.
  char text[37];
  std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%012llx", unsigned(high >> 32), unsigned(high >> 16) & 0xffff,
                unsigned(high) & 0xffff, unsigned(low >> 48), static_cast<unsigned long long>(low & 0xffffffffffffull));
  return text;
}

ProductAnalyticsClient::ProductAnalyticsClient(const ProductAnalyticsSettings& settings)
    : ProductAnalyticsClient(Engine::Current(), settings, SdkFile("")) {}

ProductAnalyticsClient::ProductAnalyticsClient(Engine& engine, const ProductAnalyticsSettings& settings,
                                               std::filesystem::path folder)
    : engine_(engine),
      settings_(settings),
      queueFile_(folder / "product_analytics_queue.jsonl"),
      log_(folder / "product_analytics.jsonl") {
  frameHook_ = engine_.AddHook(FramePhase::EndOfFrame, [this] { EndOfFrame(); });
  // Going to the background may be the last the process sees of the main thread.
  connections_.emplace_back(engine_.pauseChanged, [this](bool paused) {
    if (paused) WriteQueue();
  });
  connections_.emplace_back(engine_.quitting, [this] { WriteQueue(); });
}

ProductAnalyticsClient::~ProductAnalyticsClient() {
  *alive_ = false;
  // The last WriteQueue() puts events logged since the last frame into the file, for the next run
  // to send.
  engine_.RemoveHook(frameHook_);
  WriteQueue();
}

void ProductAnalyticsClient::Initialize(std::string serverUrl, std::string apiKey) {
  serverUrl_ = std::move(serverUrl);
  apiKey_ = std::move(apiKey);
  // Without an address nothing is queued or sent; events go to the log at most.
  sending_ = !serverUrl_.empty();
  initialized_ = true;
  if (sending_) {
    queue_ = queueFile_.Load();
    std::string error;
    // Writing back what was just loaded folds the removal lines away and drops a torn last line,
    // which the next append would otherwise continue.
    if (!queueFile_.Rewrite(queue_, error)) log::Error("ProductAnalyticsClient: " + error);
    DropOverflow();
  }
  if (trackSessions_) LogEvent("session_start", {});
}

void ProductAnalyticsClient::LogEvent(std::string name, EventParams params) {
  // Stamped at the call, so an event that waits in the inbox keeps the time it happened.
  std::int64_t time = UnixMillisNow();
  std::lock_guard lock(mutex_);
  inbox_.push_back({std::move(name), std::move(params), time});
}

void ProductAnalyticsClient::SetInsertId(std::string eventName, std::string insertId) {
  std::lock_guard lock(mutex_);
  // The id is looked up when WriteQueue() takes the event out of the inbox, so it must be set
  // before then; later events of that name get the same id.
  insertIds_[std::move(eventName)] = std::move(insertId);
}

bool ProductAnalyticsClient::WasDelivered(std::string_view eventName) const {
  std::lock_guard lock(mutex_);
  return delivered_.contains(eventName);
}

bool ProductAnalyticsClient::idle() const {
  std::lock_guard lock(mutex_);
  return inbox_.empty() && unwritten_.empty() && queue_.empty() && inFlight_ == 0;
}

void ProductAnalyticsClient::EndOfFrame() {
  WriteQueue();
  StartSendingIfDue();
}

void ProductAnalyticsClient::WriteQueue() {
  if (!initialized_) return;  // events logged before Initialize wait for the address
  std::vector<Incoming> incoming;
  std::map<std::string, std::string, std::less<>> insertIds;
  {
    std::lock_guard lock(mutex_);
    // Swapping keeps the lock short: JSON and file work below do not hold up threads that log
    // events.
    incoming.swap(inbox_);
    if (!incoming.empty()) insertIds = insertIds_;
  }
  for (Incoming& event : incoming) {
    if (logging_) log_.Write("event", event.name, event.params);
    if (!sending_) continue;
    auto fixed = insertIds.find(event.name);
    nlohmann::ordered_json json = {{"event", event.name},
                                   {"insert_id", fixed != insertIds.end() ? fixed->second : NewInsertId()},
                                   {"time", event.time},
                                   {"params", ToJson(event.params)}};
    unwritten_.push_back({std::move(event.name), json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)});
  }
  // With no collector, being taken from the inbox counts as delivered. The names are still intact
  // here, because the move above happens only when sending.
  if (!sending_ && !incoming.empty()) {
    std::lock_guard lock(mutex_);
    for (const Incoming& event : incoming) delivered_.insert(event.name);
  }
  // May also hold events from an earlier failed append, which go first and so keep their order.
  if (unwritten_.empty()) return;
  std::string lines;
  for (const QueuedEvent& event : unwritten_) {
    lines += event.text;
    lines += '\n';
  }
  std::string error;
  if (!queueFile_.Append(lines, error)) {
    if (!writeFailing_) {
      log::Error("ProductAnalyticsClient: " + error + "; " + std::to_string(unwritten_.size()) +
                 " events wait in memory and the write is tried again each frame");
    }
    writeFailing_ = true;
    // The cap holds for what waits in memory too.
    std::size_t limit = std::size_t(std::max(1, settings_.maxQueuedEvents));
    if (queue_.size() + unwritten_.size() > limit) {
      // With a limit of 1000, 990 in queue_ and 30 unwritten, the 20 oldest unwritten go. queue_
      // is left alone, as its events are in the file and may be in flight.
      std::size_t over = std::min(unwritten_.size(), queue_.size() + unwritten_.size() - limit);
      unwritten_.erase(unwritten_.begin(), unwritten_.begin() + std::ptrdiff_t(over));
      dropped_ += over;
      log::Warning("ProductAnalyticsClient: the event queue is full; dropped the " + std::to_string(over) +
                   " oldest events that were waiting to be written");
    }
    return;
  }
  if (writeFailing_) log::Info("ProductAnalyticsClient: the event queue file is written again");
  writeFailing_ = false;
  // Events join queue_ only once the file has them, so that a later removal count matches lines
  // that are there.
  for (QueuedEvent& event : unwritten_) queue_.push_back(std::move(event));
  unwritten_.clear();
  DropOverflow();
}

// The batch in flight stays: its answer removes it from the head.
void ProductAnalyticsClient::DropOverflow() {
  // A setting of zero or less counts as 1; a negative one would turn into a huge size_t.
  std::size_t limit = std::size_t(std::max(1, settings_.maxQueuedEvents));
  if (inFlight_ > 0 || queue_.size() <= limit) return;
  std::size_t over = queue_.size() - limit;
  RemoveFromHead(over);
  dropped_ += over;
  log::Warning("ProductAnalyticsClient: the event queue is full; dropped the " + std::to_string(over) +
               " oldest events");
}

void ProductAnalyticsClient::RemoveFromHead(std::size_t count) {
  queue_.erase(queue_.begin(), queue_.begin() + std::ptrdiff_t(count));
  removedSinceCompaction_ += count;
  std::string error;
  bool written;
  // Removing 50 of 200 events appends one short line. An emptied queue or a long history is
  // rewritten instead, and after a failed rewrite the counter stays, so the next removal tries
  // again.
  if (queue_.empty() || removedSinceCompaction_ >= kCompactAfter) {
    written = queueFile_.Rewrite(queue_, error);
    if (written) removedSinceCompaction_ = 0;
  } else {
    written = queueFile_.Append("{\"removed\":" + std::to_string(count) + "}\n", error);
  }
  // Not fatal: the next run sends those events again, with their insert ids, and the collector
  // drops the copies.
  if (!written) log::Warning("ProductAnalyticsClient: " + error);
}

void ProductAnalyticsClient::Delivered(std::size_t count) {
  {
    std::lock_guard lock(mutex_);
    // The names have to be read before RemoveFromHead() erases their events.
    for (std::size_t i = 0; i < count; ++i) delivered_.insert(queue_[i].name);
  }
  RemoveFromHead(count);
  sent_ += count;
}

void ProductAnalyticsClient::StartSendingIfDue() {
  // One batch at a time: the answer removes events by count from the head, so the head must not
  // change meanwhile.
  if (!sending_ || inFlight_ > 0 || queue_.empty()) return;
  auto now = std::chrono::steady_clock::now();
  if (now < nextAttempt_) return;
  // With a batch size of 50 and 120 events waiting, two batches of 50 go one after the other and
  // the last 20 wait for the interval.
  std::size_t batch = std::size_t(std::max(1, settings_.batchSize));
  // A full batch goes at once; a partial one once the send interval has passed.
  if (queue_.size() < batch && now - lastSend_ < std::chrono::milliseconds(settings_.sendIntervalMs)) return;
  lastSend_ = now;
  SendBatch(std::min(queue_.size(), batch));
}

Task<void> ProductAnalyticsClient::SendBatch(std::size_t count) {
  inFlight_ = count;
  HttpRequest request;
  request.method = "POST";
  request.url = serverUrl_;
  request.headers = {"Content-Type: application/json"};
  request.timeout = std::chrono::milliseconds(settings_.requestTimeoutMs);
  request.body = nlohmann::json{{"api_key", apiKey_}}.dump();
  request.body.pop_back();  // the closing brace; the events follow
  request.body += ",\"events\":[";
  for (std::size_t i = 0; i < count; ++i) {
    if (i) request.body += ',';
    // Each stored text is already a JSON object, so it is spliced in without being parsed again.
    request.body += queue_[i].text;
  }
  request.body += "]}";

  // The coroutine holds its own share of the flag, because the client may be destroyed during the
  // wait; after that no member may be touched.
  std::shared_ptr<bool> alive = alive_;
  HttpResponse response = co_await http_.Send(std::move(request));
  if (!*alive) co_return;
  inFlight_ = 0;
  if (response.ok()) {
    Delivered(count);
    retryDelay_ = std::chrono::milliseconds(0);
    nextAttempt_ = {};
  } else if (!CollectorIsDown(response)) {
    RemoveFromHead(count);
    dropped_ += count;
    log::Error("ProductAnalyticsClient: the collector refused a batch (" + response.statusText + "); dropped " +
               std::to_string(count) + " events");
  } else {
    ++failedAttempts_;
    // Doubles up to the cap: a start of 1000 and a maximum of 5000 give 1000, 2000, 4000, 5000,
    // 5000. A delivered batch sets it back to 0.
    retryDelay_ = retryDelay_.count() == 0 ? std::chrono::milliseconds(settings_.retryStartMs)
                                           : std::min(retryDelay_ * 2, std::chrono::milliseconds(settings_.retryMaxMs));
    nextAttempt_ = std::chrono::steady_clock::now() + retryDelay_;
    log::Warning("ProductAnalyticsClient: the collector did not take a batch (" +
                 (response.answered() ? response.statusText : response.error) + "); next try in " +
                 std::to_string(retryDelay_.count()) + " ms");
  }
  // Overflow was held back while the batch was in flight, so it is handled now, before the next
  // batch claims the head.
  DropOverflow();
  StartSendingIfDue();
}

}  // namespace pv::sdk
