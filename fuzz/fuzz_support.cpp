/*
 * Gives the fuzz targets process-wide state made on first use: Scratch makes the folder and sets
 * up logging, and TheEngine builds on it. TheEngine calls Scratch while its own static is
 * initialising, so the folder is complete first and outlives the engine at exit.
 */
#include "fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "platform/engine/log.h"

namespace palvex::fuzz {

namespace {

struct ScratchFolder {
  ScratchFolder() : path(std::filesystem::temp_directory_path() / ("palvex-fuzz-" + std::to_string(::getpid()))) {
    // Clears what an earlier process with the same id may have left behind.
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    if (!std::getenv("PALVEX_FUZZ_LOG")) pv::log::SetStderrEnabled(false);
  }
  ~ScratchFolder() {
    // A throw from this destructor would terminate the process, so removal errors are dropped.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  std::filesystem::path path;
};

}  // namespace

std::vector<std::string_view> Split(std::string_view text, std::size_t parts) {
  std::vector<std::string_view> out;
  // With parts = 3, "a\0b\0c\0d" gives "a", "b" and "c\0d": the last part keeps any further NULs.
  while (out.size() + 1 < parts) {
    std::size_t end = text.find('\0');
    if (end == std::string_view::npos) break;
    out.push_back(text.substr(0, end));
    text.remove_prefix(end + 1);
  }
  out.push_back(text);
  out.resize(parts);
  return out;
}

const std::filesystem::path& Scratch() {
  static ScratchFolder folder;
  return folder.path;
}

void WriteFile(const std::filesystem::path& file, std::string_view text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(text.data(), std::streamsize(text.size()));
}

pv::Engine& TheEngine() {
  static std::unique_ptr<pv::Engine> engine = [] {
    std::filesystem::path data = Scratch() / "data";
    std::filesystem::create_directories(data);
    return std::make_unique<pv::Engine>(pv::EngineConfig{.headless = true, .dataDirectory = data});
  }();
  return *engine;
}

void Broken(std::string_view what) {
  std::fprintf(stderr, "fuzz: %.*s\n", int(what.size()), what.data());
  std::abort();
}

}  // namespace palvex::fuzz
