// RemoteConfigService: the cloud SDK's remote-configuration service, a local stand-in. It serves
// the values last activated; they are kept in a file in the data directory, so what one run
// activated is served from the start of the next. FetchAsync gets fresh values from the source:
// an HTTP GET of a JSON object through the platform's HttpClient (a worker thread of its own on
// the desktop, the page's fetch in the browser), or a local JSON file when no address is set. The
// text is read with the guarded JSON parse (nesting beyond kRemoteJsonDepth and numbers beyond
// double range are refused). ActivateAsync makes the fetched values the served ones and writes
// them down. Reading the file, parsing and writing run off the main thread on the desktop and at
// once in the browser, which has no threads (remote_config_worker_*.cpp). Reading the kept values
// happens once, at construction, so they are there for the first read at start-up.
// Not here: typed fields and retries (the game's remote configuration does that).
// Depends on the engine (log, data directory), content (the assets root), HTTP, tasks and nlohmann-json.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/di/inject.h"
#include "platform/sdk/http/http.h"
#include "platform/sdk/remote_config/remote_config_settings.h"
#include "platform/sdk/remote_config/remote_config_value.h"
#include "platform/tasks/task.h"

namespace pv {
class Engine;
}

namespace pv::sdk {

// Deeper than any remote value needs (an object of values, some holding a list).
inline constexpr std::size_t kRemoteJsonDepth = 16;

// The values of a fetched or kept text: one JSON object (guarded parse: nesting past
// kRemoteJsonDepth and numbers beyond double range are refused); throws std::runtime_error saying
// what was wrong.
nlohmann::json ParseRemoteValues(std::string_view text);

class RemoteConfigService {
 public:
  // Answers an HTTP GET of `url` with the response body, on the main thread; ends faulted when
  // there is no answer or its status is not 200. Must not block: the main thread waits for nothing.
  using HttpGet = std::function<Task<std::string>(const std::string& url)>;

  struct Options {
    std::filesystem::path activatedFile;  // where activated values are kept between runs
    std::string url;                      // empty: fetch from `localFile`
    std::filesystem::path localFile;
    HttpGet httpGet;                      // needed when `url` is set
  };

  explicit RemoteConfigService(Options options);
  // For the container: the kept values in "RemoteConfig/activated.json" of the data directory,
  // the settings' address (reached through an HttpClient of the service's own: https, or http to
  // loopback addresses), or their local file under the content's assets root.
  using Inject = di::Ctor<Engine&, const RemoteConfigSettings&>;
  RemoteConfigService(Engine& engine, const RemoteConfigSettings& settings);
  // Aborts the request in flight, stops the reads still running and waits for them and for the
  // writes; the tasks of stopped fetches end abandoned, here on the main thread, so the coroutines
  // awaiting them go with the service and nothing is left behind at exit.
  ~RemoteConfigService();
  RemoteConfigService(const RemoteConfigService&) = delete;
  RemoteConfigService& operator=(const RemoteConfigService&) = delete;

  // Fetches unless the last fetch is younger than `cacheExpiration` (zero: always fetches). Ends
  // faulted with the reason when the source cannot be read or is not one JSON object.
  Task<void> FetchAsync(std::chrono::milliseconds cacheExpiration);
  // Serves the values of the last fetch from now on and keeps them for the next run. Yields false
  // when nothing was fetched since the last activation.
  Task<bool> ActivateAsync();

  bool HasKey(std::string_view key) const;
  std::vector<std::string> Keys() const;
  // The served value of `key`; an empty value (reading as "") when there is none.
  ConfigValue GetValue(std::string_view key) const;

 private:
  using Work = std::function<void(std::stop_token)>;
  // Runs `work` on a thread of its own. The service keeps the work (and the completion it sets)
  // until it ends, so that what a stopped work never completed is dropped on the main thread.
  void RunOnWorker(Work work);
  Task<nlohmann::json> StartFetch();
  // Parses `text` (with none, the local file's) where the platform reads files (see above).
  Task<nlohmann::json> StartRead(std::optional<std::string> text);
  Task<void> StartWrite(std::string text);

  Options options_;
  std::unique_ptr<HttpClient> http_;  // the container's form: what options_.httpGet sends with
  nlohmann::json active_ = nlohmann::json::object();
  std::optional<nlohmann::json> fetched_;
  std::optional<std::chrono::steady_clock::time_point> fetchedAt_;
  std::vector<std::shared_ptr<Work>> works_;
  std::vector<std::jthread> workers_;  // after works_: joined before the works go
};

}  // namespace pv::sdk
