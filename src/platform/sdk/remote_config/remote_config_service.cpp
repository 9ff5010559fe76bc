/*
 * Values pass through two stages: a fetch leaves its parsed object in fetched_, and activation
 * moves it to active_, the table all getters read. File and network work runs on threads kept in
 * workers_, while the coroutines await a completion source for the outcome. The worker closures
 * capture copies of what they need and never touch the members.
 */
#include "platform/sdk/remote_config/remote_config_service.h"

#include <stdexcept>

#include "platform/assets/content.h"
#include "platform/engine/engine.h"
#include "platform/engine/file_system.h"
#include "platform/engine/log.h"
#include "platform/sdk/http/http.h"
#include "platform/tasks/completion_source.h"

namespace pv::sdk {

namespace {

nlohmann::json ParseObject(const std::string& text) {
  // With exceptions off, broken JSON gives a discarded value, which is not an object, so one test
  // covers both bad syntax and a wrong top-level type.
  nlohmann::json values = nlohmann::json::parse(text, nullptr, false);
  if (!values.is_object()) throw std::runtime_error("the answer is not a JSON object");
  return values;
}

RemoteConfigService::Options OptionsFor(Engine& engine, const RemoteConfigSettings& settings) {
  RemoteConfigService::Options options;
  options.activatedFile = engine.device().dataDirectory() / "RemoteConfig" / "activated.json";
  options.url = settings.url;
  auto* content = engine.FindSubsystem<assets::Content>();
  options.localFile = content ? content->root() / settings.localFile : std::filesystem::path(settings.localFile);
  options.httpGet = [](const std::string& url) {
    HttpRequest request;
    request.url = url;
    HttpResponse response = PerformHttp(request);
    // Failures are thrown so that they end the FetchAsync task as faulted; even another 2xx status
    // such as 204 counts as one.
    if (!response.answered()) throw std::runtime_error("no answer: " + response.error);
    if (response.status != 200) throw std::runtime_error("the server answered " + response.statusText);
    return response.body;
  };
  return options;
}

}  // namespace

RemoteConfigService::RemoteConfigService(Engine& engine, const RemoteConfigSettings& settings)
    : RemoteConfigService(OptionsFor(engine, settings)) {}

RemoteConfigService::RemoteConfigService(Options options) : options_(std::move(options)) {
  if (!FileSystem::Native().Exists(options_.activatedFile)) return;
  try {
    // ParseObject throws before the assignment, so after a bad file active_ is still the empty
    // object and the getters work.
    active_ = ParseObject(FileSystem::Native().Read(options_.activatedFile));
  } catch (const std::exception& e) {
    log::Error("RemoteConfigService: the kept values in '" + options_.activatedFile.string() +
               "' cannot be read (" + e.what() + "); serving none until the next activation");
  }
}

RemoteConfigService::~RemoteConfigService() = default;  // the workers join

// Finished threads stay in the list too, until the service is destroyed.
void RemoteConfigService::RunOnWorker(std::function<void()> work) { workers_.emplace_back(std::move(work)); }

Task<void> RemoteConfigService::FetchAsync(std::chrono::milliseconds cacheExpiration) {
  if (fetchedAt_ && std::chrono::steady_clock::now() - *fetchedAt_ < cacheExpiration) co_return;
  TaskCompletionSource<nlohmann::json> done;
  RunOnWorker([done, url = options_.url, file = options_.localFile, get = options_.httpGet]() mutable {
    try {
      if (!url.empty() && !get) throw std::runtime_error("no HTTP client to reach the server");
      done.SetResult(ParseObject(url.empty() ? FileSystem::Native().Read(file) : get(url)));
    } catch (...) {
      // An exception leaving a thread's function would end the process, so it is handed to the
      // awaiting task.
      done.SetException(std::current_exception());
    }
  });
  // A failed fetch throws here, leaving earlier fetched values in place and fetchedAt_ unchanged,
  // so a failure never counts as a recent fetch.
  fetched_ = co_await done.task();
  fetchedAt_ = std::chrono::steady_clock::now();
}

Task<bool> RemoteConfigService::ActivateAsync() {
  if (!fetched_) co_return false;
  active_ = std::move(*fetched_);
  // A moved-from optional still holds a value; without the reset a second activation would serve
  // that leftover.
  fetched_.reset();
  TaskCompletionSource<> written;
  // The text is made before the thread starts, so the worker never reads active_.
  RunOnWorker([written, file = options_.activatedFile, text = active_.dump()]() mutable {
    try {
      FileSystem::Native().CreateDirectories(file.parent_path());
      WriteFileAtomically(FileSystem::Native(), file, text);
    } catch (const std::exception& e) {
      log::Error("RemoteConfigService: cannot keep the activated values in '" + file.string() + "': " + e.what());
    }
    // Set after a failed write as well, or the caller would wait forever; the values are served
    // either way.
    written.SetResult();
  });
  co_await written.task();
  co_return true;
}

bool RemoteConfigService::HasKey(std::string_view key) const { return active_.contains(key); }

std::vector<std::string> RemoteConfigService::Keys() const {
  std::vector<std::string> keys;
  for (const auto& [key, value] : active_.items()) keys.push_back(key);
  return keys;
}

ConfigValue RemoteConfigService::GetValue(std::string_view key) const {
  auto found = active_.find(key);
  return found == active_.end() ? ConfigValue() : ConfigValue(*found);
}

}  // namespace pv::sdk
