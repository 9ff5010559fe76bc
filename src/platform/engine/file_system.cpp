/*
 * Carries out the file operations with POSIX calls and builds the durable save on top of them.
 * NativeFileSystem raises std::system_error from errno, and FileDescriptor closes what was opened
 * even when a later step throws. ReplaceFile and FlushFolder work through the FileSystem interface
 * alone and turn a failed step into FileWriteError. WriteFileAtomically runs them in that order,
 * since a folder flushed before the rename would not make the new name last.
 */
#include "platform/engine/file_system.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

namespace pv {
namespace {

// Must run straight after the failed call, before anything else can overwrite errno. The exception
// holds the code before unwinding closes a descriptor, so that close cannot change the reported
// reason.
[[noreturn]] void ThrowErrno(const std::string& what, const std::filesystem::path& path) {
  throw std::system_error(errno, std::generic_category(), what + " " + path.string());
}

// Closes the descriptor on every path out of a function.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  // Two owners would close the same number twice, and the second close could hit a file opened
  // since under that number.
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }
  // Closes now, reporting the result (a close can be where a delayed write error shows up).
  bool Close() { return ::close(std::exchange(fd_, -1)) == 0; }

 private:
  int fd_;
};

class NativeFileSystem final : public FileSystem {
 public:
  bool Exists(const std::filesystem::path& file) override {
    std::error_code error;
    return std::filesystem::exists(file, error);
  }

  std::string Read(const std::filesystem::path& file) override {
    FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) ThrowErrno("cannot open", file);
    std::string text;
    char buffer[16384];
    for (;;) {
      ssize_t count = ::read(fd.get(), buffer, sizeof buffer);
      // A signal can interrupt the call before any byte arrives; that is no failure, so the read
      // is tried again.
      if (count < 0 && errno == EINTR) continue;
      if (count < 0) ThrowErrno("cannot read", file);
      if (count == 0) return text;
      text.append(buffer, std::size_t(count));
    }
  }

  void CreateDirectories(const std::filesystem::path& folder) override { std::filesystem::create_directories(folder); }

  void WriteAndFlush(const std::filesystem::path& file, std::string_view bytes) override {
    FileDescriptor fd(::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (fd.get() < 0) ThrowErrno("cannot create", file);
    while (!bytes.empty()) {
      ssize_t count = ::write(fd.get(), bytes.data(), bytes.size());
      if (count < 0 && errno == EINTR) continue;
      if (count < 0) ThrowErrno("cannot write", file);
      // A write may take only part: if 4096 of 10000 bytes go out, the next turn sends the
      // remaining 5904. Empty input skips the loop and leaves an empty file.
      bytes.remove_prefix(std::size_t(count));
    }
    // The data and the size; the temporary file's own name need not last, it is renamed.
    if (::fdatasync(fd.get()) != 0) ThrowErrno("cannot flush", file);
    if (!fd.Close()) ThrowErrno("cannot close", file);
  }

  void Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
    if (::rename(from.c_str(), to.c_str()) != 0) ThrowErrno("cannot rename " + from.string() + " to", to);
  }

  void FlushDirectory(const std::filesystem::path& folder) override {
    FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() < 0) ThrowErrno("cannot open", folder);
    if (::fsync(fd.get()) != 0) ThrowErrno("cannot flush", folder);
  }

  void Remove(const std::filesystem::path& file) noexcept override {
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
  }
};

}  // namespace

FileSystem& FileSystem::Native() {
  static NativeFileSystem native;
  return native;
}

void ReplaceFile(FileSystem& files, const std::filesystem::path& file, std::string_view bytes) {
  std::filesystem::path temporary = file;
  // Appends to the whole name, so save.dat becomes save.dat.tmp beside it; rename cannot cross
  // file systems.
  temporary += ".tmp";
  try {
    files.WriteAndFlush(temporary, bytes);
    files.Rename(temporary, file);
  } catch (const std::exception& e) {
    // Remove cannot throw, so the cleanup never hides the error being reported.
    files.Remove(temporary);
    throw FileWriteError("cannot save " + file.string() + ": " + e.what());
  }
}

void FlushFolder(FileSystem& files, const std::filesystem::path& folder) {
  try {
    files.FlushDirectory(folder);
  } catch (const std::exception& e) {
    // The files are in place, but a failed flush is a failed save: the renames may not last.
    throw FileWriteError("cannot save into " + folder.string() + ": " + e.what());
  }
}

void WriteFileAtomically(FileSystem& files, const std::filesystem::path& file, std::string_view bytes) {
  ReplaceFile(files, file, bytes);
  FlushFolder(files, file.parent_path());
}

}  // namespace pv
