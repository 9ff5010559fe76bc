#include "platform/sdk/remote_config/remote_config_service.h"

namespace pv::sdk {

// The browser has no threads: the work runs at once on the main thread (reading the local file or
// writing the kept values; a fetch from an address fails there, as blocking HTTP is not available).
void RemoteConfigService::RunOnWorker(Work work) { work(std::stop_token()); }

}  // namespace pv::sdk
