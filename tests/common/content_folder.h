// The checkout's content folder (assets/), as the build knows it, so test and benchmark programs
// find their content from any working directory (content_folder.cpp.in, filled in by CMake).
#pragma once

#include <filesystem>

namespace pv::testing {

const std::filesystem::path& ContentFolder();

}  // namespace pv::testing
