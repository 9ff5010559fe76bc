/*
 * Implements the file seam on POSIX calls and builds the replace-by-rename write on top of it. The
 * free functions for saving and cleaning up work through whichever FileSystem they are handed, so
 * a substitute sees the same steps in the same order. Low-level failures travel up as
 * std::system_error, and ReplaceFile and FlushFolder turn them into FileWriteError for whoever
 * saves. TemporaryFileFor and TemporaryFileTarget share one name format and must change together,
 * because the cleanup recognises leftovers by parsing that format.
 */
#include "platform/engine/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <system_error>
#include <utility>

namespace pv {
namespace {

[[noreturn]] void ThrowErrno(const std::string& what, const std::filesystem::path& path) {
  throw std::system_error(errno, std::generic_category(), what + " " + path.string());
}

// Closes the descriptor on every path out of a function.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    // Negative means the open failed or Close() already gave the descriptor up, so nothing is
    // closed twice.
    if (fd_ >= 0) ::close(fd_);
  }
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
    struct stat status;
    // lstat looks at a link itself, so a dangling symbolic link still counts as existing. ENOTDIR
    // means a parent on the path is a plain file, so nothing can be there.
    return ::lstat(file.c_str(), &status) == 0 || (errno != ENOENT && errno != ENOTDIR);
  }

  std::string Read(const std::filesystem::path& file) override {
    return ReadRegularFile(file, kReadLimit, Links::Refuse);
  }

  std::vector<std::string> List(const std::filesystem::path& folder) override {
    std::vector<std::string> names;
    std::error_code error;
    std::filesystem::directory_iterator it(folder, error);
    // Only a missing folder counts as empty; other errors skip the loop and reach the throw below.
    if (error == std::errc::no_such_file_or_directory) return names;
    for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
      names.push_back(it->path().filename().string());
    }
    // An error partway through the listing ends up here too, so a partial list is never returned.
    if (error) throw std::system_error(error, "cannot list " + folder.string());
    return names;
  }

  void CreateDirectories(const std::filesystem::path& folder) override { std::filesystem::create_directories(folder); }

  void WriteAndFlush(const std::filesystem::path& file, std::string_view bytes) override {
    FileDescriptor fd(::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (fd.get() < 0) ThrowErrno("cannot create", file);
    // write may take fewer bytes than offered, so each pass drops what was taken and offers the
    // rest. Empty input skips the loop and leaves a file of length zero.
    while (!bytes.empty()) {
      ssize_t count = ::write(fd.get(), bytes.data(), bytes.size());
      if (count < 0 && errno == EINTR) continue;
      if (count < 0) ThrowErrno("cannot write", file);
      bytes.remove_prefix(std::size_t(count));
    }
    // The data and the size; the temporary file's own name need not last, it is renamed.
    if (::fdatasync(fd.get()) != 0) ThrowErrno("cannot flush", file);
    // Closed by hand because the destructor would discard the result.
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

std::string ReadRegularFile(const std::filesystem::path& file, std::size_t limit, Links links) {
  // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer for ever.
  int flags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (links == Links::Refuse ? O_NOFOLLOW : 0);
  FileDescriptor fd(::open(file.c_str(), flags));
  if (fd.get() < 0) ThrowErrno("cannot open", file);
  // Asks the open descriptor, not the path, so the checks hold for the very file being read even
  // if the name is replaced meanwhile.
  struct stat status;
  if (::fstat(fd.get(), &status) != 0) ThrowErrno("cannot look at", file);
  if (!S_ISREG(status.st_mode)) {
    throw std::system_error(std::make_error_code(std::errc::invalid_argument), "not a regular file: " + file.string());
  }
  auto tooLarge = [&] {
    return std::system_error(std::make_error_code(std::errc::file_too_large),
                             "larger than " + std::to_string(limit >> 20) + " MiB: " + file.string());
  };
  // Refused before the reserve below, so an oversized file costs no memory.
  if (std::uintmax_t(status.st_size) > limit) throw tooLarge();
  std::string text;
  text.reserve(std::size_t(status.st_size));
  char buffer[16384];
  for (;;) {
    ssize_t count = ::read(fd.get(), buffer, sizeof buffer);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) ThrowErrno("cannot read", file);
    if (count == 0) return text;
    // A file that grows while it is read is still held to the limit.
    if (text.size() + std::size_t(count) > limit) throw tooLarge();
    text.append(buffer, std::size_t(count));
  }
}

FileSystem& FileSystem::Native() {
  // Built on first use and shared by all callers; it holds no state of its own.
  static NativeFileSystem native;
  return native;
}

std::filesystem::path TemporaryFileFor(const std::filesystem::path& file) {
  // The count separates writes within this process, atomically across threads, and the process id
  // separates processes. The first call in process 812 for save.json gives save.json.812-1.tmp.
  static std::atomic<unsigned> count{0};
  std::filesystem::path temporary = file;
  temporary += "." + std::to_string(::getpid()) + "-" + std::to_string(++count) + ".tmp";
  return temporary;
}

std::string_view TemporaryFileTarget(std::string_view name) {
  constexpr std::string_view kSuffix = ".tmp";
  if (!name.ends_with(kSuffix)) return {};
  std::string_view rest = name.substr(0, name.size() - kSuffix.size());
  // "<file>.<process>-<count>": both decimal, neither empty.
  auto dot = rest.rfind('.');
  // The last dot is the one that counts, as the file's own name may hold dots: save.json.812-1
  // splits into save.json and 812-1. A dot at the start would leave no file name.
  if (dot == std::string_view::npos || dot == 0) return {};
  std::string_view tag = rest.substr(dot + 1);
  auto dash = tag.find('-');
  auto digits = [](std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
  };
  // The split is at the first dash, so a tag such as 812-1-2 fails: its second part, 1-2, is not
  // all digits.
  if (dash == std::string_view::npos || !digits(tag.substr(0, dash)) || !digits(tag.substr(dash + 1))) return {};
  return rest.substr(0, dot);
}

void RemoveTemporaryFiles(FileSystem& files, const std::filesystem::path& file) {
  std::vector<std::string> names;
  try {
    names = files.List(file.parent_path());
  } catch (const std::exception&) {
    return;  // an unreadable folder holds nothing we could remove either
  }
  std::string fileName = file.filename().string();
  for (const std::string& name : names) {
    // Whole names are compared, so leftovers of other files in the folder stay.
    if (TemporaryFileTarget(name) == fileName) files.Remove(file.parent_path() / name);
  }
}

void ReplaceFile(FileSystem& files, const std::filesystem::path& file, std::string_view bytes) {
  std::filesystem::path temporary = TemporaryFileFor(file);
  try {
    // The flush has to come before the rename; otherwise a power cut could leave the final name on
    // data that never reached the disk.
    files.WriteAndFlush(temporary, bytes);
    files.Rename(temporary, file);
  } catch (const std::exception& e) {
    // Remove cannot throw, so the first failure is the one reported.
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
