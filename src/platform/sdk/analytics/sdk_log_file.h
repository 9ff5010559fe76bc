// Where the SDK stand-ins keep their files: the folder "Analytics" of the running engine's data
// directory. Depends on the engine core.
#pragma once

#include <filesystem>
#include <string_view>

namespace pv::sdk {

// "<data directory>/Analytics/<name>".
std::filesystem::path SdkFile(std::string_view name);

}  // namespace pv::sdk
