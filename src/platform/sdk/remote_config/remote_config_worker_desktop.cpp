#include "platform/sdk/remote_config/remote_config_service.h"

namespace pv::sdk {

// A thread per read or write; the destructor stops and joins them.
void RemoteConfigService::RunOnWorker(Work work) {
  auto kept = std::make_shared<Work>(std::move(work));
  std::erase_if(works_, [](const std::shared_ptr<Work>& done) { return done.use_count() == 1; });
  works_.push_back(kept);
  workers_.emplace_back([kept](std::stop_token stop) { (*kept)(stop); });
}

}  // namespace pv::sdk
