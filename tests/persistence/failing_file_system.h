// A file system that works on the real disk but fails one chosen step of a save, the way a full
// disk, a read-only folder or a killed process would.
#pragma once

#include <cerrno>
#include <optional>
#include <system_error>

#include "platform/engine/file_system.h"

namespace palvex::testing {

class FailingFileSystem : public pv::FileSystem {
 public:
  enum class Step { Write, Rename, FlushDirectory };

  std::optional<Step> failAt;  // the step that fails; none: every step works
  int passesBeforeFailing = 0; // how many times that step works before it fails
  bool crash = false;          // leave what a killed process leaves: no clean-up of the temporary file
  int error = EIO;

  bool Exists(const std::filesystem::path& file) override { return native().Exists(file); }
  std::string Read(const std::filesystem::path& file) override { return native().Read(file); }
  void CreateDirectories(const std::filesystem::path& folder) override { native().CreateDirectories(folder); }
  void WriteAndFlush(const std::filesystem::path& file, std::string_view bytes) override {
    if (Fails(Step::Write)) {
      // Half the bytes reach the file before the failure.
      native().WriteAndFlush(file, bytes.substr(0, bytes.size() / 2));
      Throw(file);
    }
    native().WriteAndFlush(file, bytes);
  }
  void Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
    if (Fails(Step::Rename)) Throw(to);
    native().Rename(from, to);
  }
  void FlushDirectory(const std::filesystem::path& folder) override {
    if (Fails(Step::FlushDirectory)) Throw(folder);
    native().FlushDirectory(folder);
  }
  void Remove(const std::filesystem::path& file) noexcept override {
    if (!crash) native().Remove(file);
  }

 private:
  static pv::FileSystem& native() { return pv::FileSystem::Native(); }
  bool Fails(Step step) {
    if (failAt != step) return false;
    return passesBeforeFailing-- <= 0;
  }
  [[noreturn]] void Throw(const std::filesystem::path& path) {
    throw std::system_error(error, std::generic_category(), path.string());
  }
};

}  // namespace palvex::testing
