// A file system that works on the real disk but fails one chosen step of a save, the way a full
// disk, a read-only folder or a killed process would.
#pragma once

#include <cerrno>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "platform/engine/file_system.h"

namespace palvex::testing {

class FailingFileSystem : public pv::FileSystem {
 public:
  enum class Step { Write, Rename, FlushDirectory };

  std::optional<Step> failAt;  // the step that fails; none: every step works
  int passesBeforeFailing = 0; // how many times that step works before it fails
  bool crash = false;          // leave what a killed process leaves: no clean-up of the temporary file
  int error = EIO;
  bool unreadableFolder = false;  // nothing in it can be looked at or moved (a folder of mode 000)

  bool Exists(const std::filesystem::path& file) override { return unreadableFolder || native().Exists(file); }
  std::string Read(const std::filesystem::path& file) override {
    if (unreadableFolder) throw std::system_error(EACCES, std::generic_category(), "cannot open " + file.string());
    return native().Read(file);
  }
  std::vector<std::string> List(const std::filesystem::path& folder) override { return native().List(folder); }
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
    if (unreadableFolder) throw std::system_error(EACCES, std::generic_category(), "cannot rename " + from.string());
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

// A file system that works on the real disk until its process "dies" at the chosen call to a
// step that changes the disk: that write leaves half its bytes, and from then on nothing reaches
// the disk (a killed process removes no temporary file either). Reads keep working, as they
// would for the code that runs after a restart.
class KillingFileSystem : public pv::FileSystem {
 public:
  explicit KillingFileSystem(int dieAtCall) : dieAtCall_(dieAtCall) {}

  bool died() const { return died_; }
  // How many calls that change the disk were made (those after the death included).
  int calls() const { return calls_; }

  bool Exists(const std::filesystem::path& file) override { return native().Exists(file); }
  std::string Read(const std::filesystem::path& file) override { return native().Read(file); }
  std::vector<std::string> List(const std::filesystem::path& folder) override { return native().List(folder); }
  void CreateDirectories(const std::filesystem::path& folder) override {
    if (Alive(folder)) native().CreateDirectories(folder);
  }
  void WriteAndFlush(const std::filesystem::path& file, std::string_view bytes) override {
    bool dying = calls_ == dieAtCall_;
    if (Alive(file)) return native().WriteAndFlush(file, bytes);
    if (dying) native().WriteAndFlush(file, bytes.substr(0, bytes.size() / 2));
    throw std::system_error(EIO, std::generic_category(), "killed at " + file.string());
  }
  void Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
    if (!Alive(to)) throw std::system_error(EIO, std::generic_category(), "killed at " + to.string());
    native().Rename(from, to);
  }
  void FlushDirectory(const std::filesystem::path& folder) override {
    if (!Alive(folder)) throw std::system_error(EIO, std::generic_category(), "killed at " + folder.string());
    native().FlushDirectory(folder);
  }
  void Remove(const std::filesystem::path& file) noexcept override {
    if (Alive(file)) native().Remove(file);
  }

 private:
  static pv::FileSystem& native() { return pv::FileSystem::Native(); }
  // Counts the call; false once the process has died (at this call or before).
  bool Alive(const std::filesystem::path&) {
    if (calls_++ == dieAtCall_) died_ = true;
    return !died_;
  }
  int dieAtCall_;
  int calls_ = 0;
  bool died_ = false;
};

}  // namespace palvex::testing
