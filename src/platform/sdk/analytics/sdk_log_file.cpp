/*
 * Only builds a path, from the engine current at each call; creates no folder.
 */
#include "platform/sdk/analytics/sdk_log_file.h"

#include "platform/engine/engine.h"

namespace pv::sdk {

std::filesystem::path SdkFile(std::string_view name) {
  return Engine::Current().device().dataDirectory() / "Analytics" / name;
}

}  // namespace pv::sdk
