// Command-line flags of the palvex program.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace palvex::app {

struct Flags {
  bool headless = false;
  std::int64_t frames = -1;  // stop after this many frames; -1 runs until quit
  std::string dataDirectory;
};

// Parses argv; returns nothing and fills `error` for an unknown flag or a bad value.
std::optional<Flags> ParseFlags(const std::vector<std::string>& args, std::string& error);
std::string Usage();

}  // namespace palvex::app
