#include "app/startup_content_check.h"

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "platform/assets/validator.h"
#include "platform/engine/log.h"

namespace palvex::app {

namespace {

// FNV-1a, 64 bits.
void Mix(std::uint64_t& hash, std::string_view bytes) {
  for (unsigned char byte : bytes) {
    hash ^= byte;
    hash *= 1099511628211ull;
  }
}

std::string ReadStamp(const std::filesystem::path& file) {
  std::string text;
  std::ifstream(file) >> text;
  return text;
}

}  // namespace

StartupContentCheck::StartupContentCheck(pv::Engine& engine, pv::assets::Content& content)
    : engine_(engine),
      content_(content),
      // Before the frame's scene loads advance, so a broken scene is reported here first.
      hook_(engine.AddHook(pv::FramePhase::EndOfFrame, [this] { Run(); }, -1)) {}

StartupContentCheck::~StartupContentCheck() { engine_.RemoveHook(hook_); }

std::uint64_t StartupContentCheck::Fingerprint(const std::filesystem::path& root) {
  std::vector<std::string> entries;
  std::error_code error;
  for (auto it = std::filesystem::recursive_directory_iterator(root, error);
       !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    if (!it->is_regular_file(error)) continue;
    auto size = it->file_size(error);
    auto time = it->last_write_time(error).time_since_epoch().count();
    entries.push_back(it->path().lexically_relative(root).generic_string() + '\n' + std::to_string(size) + '\n' +
                      std::to_string(time));
  }
  std::sort(entries.begin(), entries.end());  // directory order is the file system's
  std::uint64_t hash = 14695981039346656037ull;
  Mix(hash, std::filesystem::absolute(root).lexically_normal().generic_string() + '\0');
  for (const std::string& entry : entries) Mix(hash, entry + '\0');
  return hash;
}

void StartupContentCheck::Run() {
  engine_.RemoveHook(hook_);
  std::filesystem::path stamp = engine_.device().dataDirectory() / kStampFile;
  std::string fingerprint = std::to_string(Fingerprint(content_.root()));
  if (ReadStamp(stamp) == fingerprint) return;
  pv::assets::Problems problems = pv::assets::ValidateContent(content_, pv::assets::CheckDepth::Quick);
  for (const pv::assets::Problem& problem : problems) pv::log::Error("palvex: " + problem.ToString());
  if (problems.empty()) {
    // Only a cache: a stamp that cannot be written means the next start checks again.
    std::ofstream(stamp) << fingerprint << '\n';
    return;
  }
  pv::log::Error("palvex: not going on, the content under '" + content_.root().string() + "' has problems");
  failed_ = true;
  engine_.Quit();
}

}  // namespace palvex::app
