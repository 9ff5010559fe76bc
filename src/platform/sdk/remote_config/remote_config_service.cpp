#include "platform/sdk/remote_config/remote_config_service.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "platform/engine/log.h"
#include "platform/tasks/completion_source.h"

namespace pv::sdk {

namespace {

std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open '" + file.string() + "'");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

nlohmann::json ParseObject(const std::string& text) {
  nlohmann::json values = nlohmann::json::parse(text, nullptr, false);
  if (!values.is_object()) throw std::runtime_error("the answer is not a JSON object");
  return values;
}

// Written next to the target and renamed over it, so a crash leaves the old or the new values.
void WriteFile(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::filesystem::path temporary = file;
  temporary += ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out.flush()) throw std::runtime_error("cannot write '" + temporary.string() + "'");
  }
  std::filesystem::rename(temporary, file);
}

}  // namespace

RemoteConfigService::RemoteConfigService(Options options) : options_(std::move(options)) {
  std::error_code missing;
  if (!std::filesystem::exists(options_.activatedFile, missing)) return;
  try {
    active_ = ParseObject(ReadFile(options_.activatedFile));
  } catch (const std::exception& e) {
    log::Error("RemoteConfigService: the kept values in '" + options_.activatedFile.string() +
               "' cannot be read (" + e.what() + "); serving none until the next activation");
  }
}

RemoteConfigService::~RemoteConfigService() = default;  // the workers join

void RemoteConfigService::RunOnWorker(std::function<void()> work) { workers_.emplace_back(std::move(work)); }

Task<void> RemoteConfigService::FetchAsync(std::chrono::milliseconds cacheExpiration) {
  if (fetchedAt_ && std::chrono::steady_clock::now() - *fetchedAt_ < cacheExpiration) co_return;
  TaskCompletionSource<nlohmann::json> done;
  RunOnWorker([done, url = options_.url, file = options_.localFile, get = options_.httpGet]() mutable {
    try {
      if (!url.empty() && !get) throw std::runtime_error("no HTTP client to reach the server");
      done.SetResult(ParseObject(url.empty() ? ReadFile(file) : get(url)));
    } catch (...) {
      done.SetException(std::current_exception());
    }
  });
  fetched_ = co_await done.task();
  fetchedAt_ = std::chrono::steady_clock::now();
}

Task<bool> RemoteConfigService::ActivateAsync() {
  if (!fetched_) co_return false;
  active_ = std::move(*fetched_);
  fetched_.reset();
  TaskCompletionSource<> written;
  RunOnWorker([written, file = options_.activatedFile, text = active_.dump()]() mutable {
    try {
      WriteFile(file, text);
    } catch (const std::exception& e) {
      log::Error("RemoteConfigService: cannot keep the activated values in '" + file.string() + "': " + e.what());
    }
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
