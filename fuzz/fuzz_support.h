// What the fuzz targets share: the input as text, splitting it into parts, a scratch folder of
// the process for targets whose parser reads a file, and a headless engine made once.
// Quiet: the log's stderr copy is off (a run would print millions of lines); set
// PALVEX_FUZZ_LOG=1 to see it while looking at a finding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "platform/engine/engine.h"

namespace palvex::fuzz {

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// The text cut at the first `parts - 1` NUL bytes; missing parts are empty.
std::vector<std::string_view> Split(std::string_view text, std::size_t parts);

// An empty folder of this process under the system's temporary folder, removed at exit.
const std::filesystem::path& Scratch();
// Writes `text` to `file` (its folder made), replacing what was there.
void WriteFile(const std::filesystem::path& file, std::string_view text);

// The process's headless engine, its data directory in Scratch()/data.
pv::Engine& TheEngine();

// Stops the run, so libFuzzer records the input, when a property the parser promises does not hold.
[[noreturn]] void Broken(std::string_view what);

}  // namespace palvex::fuzz
