#include "platform/sdk/remote_config/remote_config_service.h"

namespace pv::sdk {

// The browser has no threads: the work (parsing a fetched text or the local file, writing the kept
// values) runs at once on the main thread. Requests go through the page's fetch (HttpClient).
void RemoteConfigService::RunOnWorker(Work work) { work(std::stop_token()); }

}  // namespace pv::sdk
