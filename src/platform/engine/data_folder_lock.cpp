/*
 * Takes an exclusive flock on a file in the data folder and keeps its open descriptor as the sign
 * of ownership. Acquire closes the descriptor when locking fails and otherwise hands it to the
 * returned object. A move passes it on and leaves -1 behind, so one object at a time has it to
 * close.
 */
#include "platform/engine/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

namespace pv {

std::optional<DataFolderLock> DataFolderLock::Acquire(const std::filesystem::path& folder, std::string& error) {
  std::error_code made;
  std::filesystem::create_directories(folder, made);
  if (made) {
    error = "cannot make the data folder " + folder.string() + " (" + made.message() + ")";
    return std::nullopt;
  }
  std::filesystem::path file = folder / kLockFile;
  // O_CLOEXEC stops a program started by exec from inheriting the descriptor, which would keep the
  // lock held after this object closed its own.
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = "cannot open " + file.string() + " (" + std::strerror(errno) + ")";
    return std::nullopt;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved first, since close() may overwrite errno.
    int reason = errno;
    ::close(fd);
    error = reason == EWOULDBLOCK ? "another game is running on the data folder " + folder.string()
                                  : "cannot lock " + file.string() + " (" + std::strerror(reason) + ")";
    return std::nullopt;
  }
  return DataFolderLock(fd);
}

DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

DataFolderLock::~DataFolderLock() {
  if (fd_ >= 0) ::close(fd_);  // closing the last descriptor releases the lock
}

}  // namespace pv
