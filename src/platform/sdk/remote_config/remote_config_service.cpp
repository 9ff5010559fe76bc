/*
 * Values move through two slots: a fetch parses its text into `fetched_`, and activation moves
 * that into `active_`, which the key lookups read and a file keeps for the next run. Fetched
 * values are therefore invisible until ActivateAsync. The coroutines change these members
 * themselves; the jobs handed to RunOnWorker get their own text and path and report back through a
 * completion source, so no job touches the members.
 */
#include "platform/sdk/remote_config/remote_config_service.h"

#include <stdexcept>

#include "platform/assets/content.h"
#include "platform/engine/engine.h"
#include "platform/engine/file_system.h"
#include "platform/engine/json_parse.h"
#include "platform/engine/log.h"
#include "platform/sdk/http/http.h"
#include "platform/tasks/completion_source.h"

namespace pv::sdk {

namespace {

// Without a content subsystem the local file's path is used as written. httpGet stays empty here,
// as the client it needs is made later, in the constructor's body.
RemoteConfigService::Options OptionsFor(Engine& engine, const RemoteConfigSettings& settings) {
  RemoteConfigService::Options options;
  options.activatedFile = engine.device().dataDirectory() / "RemoteConfig" / "activated.json";
  options.url = settings.url;
  auto* content = engine.FindSubsystem<assets::Content>();
  options.localFile = content ? content->root() / settings.localFile : std::filesystem::path(settings.localFile);
  return options;
}

// `url` is taken by value so the coroutine's frame owns it across the await. Only 200 passes: a
// 204 throws too.
Task<std::string> GetBody(HttpClient& http, std::string url) {
  HttpRequest request;
  request.url = std::move(url);
  HttpResponse response = co_await http.Send(std::move(request));
  if (!response.answered()) throw std::runtime_error("no answer: " + response.error);
  if (response.status != 200) throw std::runtime_error("the server answered " + response.statusText);
  co_return std::move(response.body);
}

}  // namespace

nlohmann::json ParseRemoteValues(std::string_view text) {
  JsonError error;
  std::optional<nlohmann::json> values = ParseJson(text, kRemoteJsonDepth, error);
  if (!values) throw std::runtime_error(Describe("the answer", error));
  if (!values->is_object()) throw std::runtime_error("the answer is not a JSON object");
  return std::move(*values);
}

RemoteConfigService::RemoteConfigService(Engine& engine, const RemoteConfigSettings& settings)
    : RemoteConfigService(OptionsFor(engine, settings)) {
  http_ = std::make_unique<HttpClient>();
  options_.httpGet = [http = http_.get()](const std::string& url) { return GetBody(*http, url); };
}

RemoteConfigService::RemoteConfigService(Options options) : options_(std::move(options)) {
  if (!FileSystem::Native().Exists(options_.activatedFile)) return;
  try {
    active_ = ParseRemoteValues(FileSystem::Native().Read(options_.activatedFile));
  } catch (const std::exception& e) {
    log::Error("RemoteConfigService: the kept values in '" + options_.activatedFile.string() +
               "' cannot be read (" + e.what() + "); serving none until the next activation");
  }
}

RemoteConfigService::~RemoteConfigService() {
  http_.reset();     // the request in flight is aborted and its task abandoned
  workers_.clear();  // each asked to stop, then joined
  works_.clear();    // completions never set end abandoned, on this thread
}

Task<void> RemoteConfigService::FetchAsync(std::chrono::milliseconds cacheExpiration) {
  // The age counts from the last successful fetch, since a failed one throws before `fetchedAt_`
  // is set. With an expiration of 60 s, a call 20 s after a fetch returns at once; with zero, the
  // age is never below it and the call fetches.
  if (fetchedAt_ && std::chrono::steady_clock::now() - *fetchedAt_ < cacheExpiration) co_return;
  fetched_ = co_await StartFetch();
  fetchedAt_ = std::chrono::steady_clock::now();
}

Task<nlohmann::json> RemoteConfigService::StartFetch() {
  if (options_.url.empty()) co_return co_await StartRead(std::nullopt);
  if (!options_.httpGet) throw std::runtime_error("no HTTP client to reach the server");
  std::string body = co_await options_.httpGet(options_.url);
  co_return co_await StartRead(std::move(body));
}

// Not a coroutine: the completion lives in the work alone, so a work that is stopped and dropped
// abandons the task (a copy in an awaiting coroutine's frame would keep it, and that frame, alive).
Task<nlohmann::json> RemoteConfigService::StartRead(std::optional<std::string> text) {
  TaskCompletionSource<nlohmann::json> done;
  RunOnWorker([done, text = std::move(text), file = options_.localFile](std::stop_token stop) mutable {
    try {
      nlohmann::json values = ParseRemoteValues(text ? *text : FileSystem::Native().Read(file));
      // A stopped work leaves its completion unset, so the destructor's works_.clear() can abandon
      // the task on the main thread.
      if (!stop.stop_requested()) done.SetResult(std::move(values));
    } catch (...) {
      if (!stop.stop_requested()) done.SetException(std::current_exception());
    }
  });
  return done.task();
}

Task<bool> RemoteConfigService::ActivateAsync() {
  if (!fetched_) co_return false;
  active_ = std::move(*fetched_);
  // Moving out leaves the optional engaged with a null JSON value; without the reset a second
  // activation would serve that.
  fetched_.reset();
  // The new values are already served while the write runs, and a failed write is only logged, so
  // the result is still true.
  co_await StartWrite(active_.dump());
  co_return true;
}

Task<void> RemoteConfigService::StartWrite(std::string text) {
  TaskCompletionSource<> written;
  // The stop token is ignored, so a write that has begun runs to its end even at shutdown.
  RunOnWorker([written, file = options_.activatedFile, text = std::move(text)](std::stop_token) mutable {
    try {
      FileSystem::Native().CreateDirectories(file.parent_path());
      WriteFileAtomically(FileSystem::Native(), file, text);
    } catch (const std::exception& e) {
      log::Error("RemoteConfigService: cannot keep the activated values in '" + file.string() + "': " + e.what());
    }
    written.SetResult();
  });
  return written.task();
}

bool RemoteConfigService::HasKey(std::string_view key) const { return active_.contains(key); }

std::vector<std::string> RemoteConfigService::Keys() const {
  std::vector<std::string> keys;
  // nlohmann's default object is a sorted map, so the keys come in sorted order, not the server's.
  for (const auto& [key, value] : active_.items()) keys.push_back(key);
  return keys;
}

// A key holding JSON null is found, yet reads as "" like an absent one; HasKey tells them apart.
ConfigValue RemoteConfigService::GetValue(std::string_view key) const {
  auto found = active_.find(key);
  return found == active_.end() ? ConfigValue() : ConfigValue(*found);
}

}  // namespace pv::sdk
