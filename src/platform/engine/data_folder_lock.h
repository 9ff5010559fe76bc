// DataFolderLock: one running game per data folder. Held for the life of the object through an
// advisory lock on "<folder>/palvex.lock" (made, with the folder, when missing); a second process
// (or a second lock in this one) asking for the same folder is refused at once, never kept
// waiting, so it cannot write over the first one's saves, preferences or SDK files.
// The lock goes with the process: a killed game leaves nothing that blocks the next start.
// Does not: lock anything on platforms without file locks (the web has one tab's storage).
// Depends on POSIX flock().
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace pv {

class DataFolderLock {
 public:
  static constexpr const char* kLockFile = "palvex.lock";

  // The lock on `folder`, or nothing with `error` saying why (another game holds it, or the
  // folder or its lock file cannot be made).
  static std::optional<DataFolderLock> Acquire(const std::filesystem::path& folder, std::string& error);

  DataFolderLock(DataFolderLock&& other) noexcept;
  DataFolderLock& operator=(DataFolderLock&& other) noexcept;
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;
  ~DataFolderLock();

 private:
  explicit DataFolderLock(int fd) : fd_(fd) {}
  int fd_;
};

}  // namespace pv
