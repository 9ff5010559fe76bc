// The file operations that saving and loading need, behind one seam (FileSystem) so that
// tests can fail any single step, and the durable write that save files and preferences use, so
// that an interrupted write never leaves a partial or empty file: the bytes go to a temporary file
// of this writer's own in the same folder ("<file>.<process>-<count>.tmp"), are flushed to disk,
// the temporary file is renamed over the old one, and then the folder itself is flushed so that the
// rename survives a power cut.
// Reading is guarded against what a damaged or hostile data folder can hold: files are opened
// without blocking and without following a symbolic link, only regular files are read, and no
// more than kReadLimit bytes (ReadRegularFile, which content files are read with too).
// Does not: retry, create missing parent folders while writing, or keep backups.
// Depends on POSIX file calls (open, write, fsync, rename) in the native file system.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace pv {

// A write that did not reach the disk; the message names the file and the reason.
class FileWriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class Links { Follow, Refuse };

// The whole regular file; throws std::system_error naming the file when it cannot be opened or read,
// is no regular file (a folder, a FIFO, a device), is larger than `limit` bytes or, with
// Links::Refuse, is a symbolic link. Never blocks on what it opens.
std::string ReadRegularFile(const std::filesystem::path& file, std::size_t limit, Links links);

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // The real disk.
  static FileSystem& Native();

  // The largest file Read() returns (far beyond any save, preference or content file).
  static constexpr std::size_t kReadLimit = std::size_t(64) << 20;

  // Whether anything exists at the path: false only when nothing is there. When that cannot be
  // told (an unreadable folder on the way) it says true, so that a read reports why and nobody
  // takes the file for missing and writes over it.
  virtual bool Exists(const std::filesystem::path& file) = 0;
  // The whole file; throws std::system_error when it cannot be read, is a symbolic link, is no
  // regular file (a FIFO, a device) or is larger than kReadLimit. Never blocks on what it opens.
  virtual std::string Read(const std::filesystem::path& file) = 0;
  // The names of the entries in the folder (none when it is missing); throws std::system_error
  // when it cannot be read.
  virtual std::vector<std::string> List(const std::filesystem::path& folder) = 0;
  // Creates the folder and any missing parents; throws std::system_error on failure.
  virtual void CreateDirectories(const std::filesystem::path& folder) = 0;
  // Creates or truncates the file, writes the bytes, flushes them to disk and closes it; throws
  // std::system_error when any of that fails (the file may then hold part of the bytes).
  virtual void WriteAndFlush(const std::filesystem::path& file, std::string_view bytes) = 0;
  // Renames `from` to `to`, replacing `to` in one step; throws std::system_error on failure.
  virtual void Rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
  // Flushes the folder's entries (names made by renames) to disk; throws std::system_error on failure.
  virtual void FlushDirectory(const std::filesystem::path& folder) = 0;
  // Removes the file if it is there; never fails.
  virtual void Remove(const std::filesystem::path& file) noexcept = 0;
};

// A temporary name beside `file` that no other writer uses: "<file>.<process id>-<count>.tmp".
std::filesystem::path TemporaryFileFor(const std::filesystem::path& file);
// The name of the file a temporary file named `name` was made for (by TemporaryFileFor(), in any
// process), or an empty view when `name` is no such temporary file.
std::string_view TemporaryFileTarget(std::string_view name);
// Removes the temporary files an interrupted writer left beside `file` (of any process: the
// caller holds the data folder's lock); never fails.
void RemoveTemporaryFiles(FileSystem& files, const std::filesystem::path& file);

// Replaces `file` with `bytes`: temporary file, flush, rename. Throws FileWriteError when a step
// fails; the file then holds either its old content or the new one, never a mix. The rename is
// durable only once the folder is flushed (FlushFolder), which a pass over several files does once.
void ReplaceFile(FileSystem& files, const std::filesystem::path& file, std::string_view bytes);
// Flushes the folder so that the renames into it survive a power cut; throws FileWriteError on failure.
void FlushFolder(FileSystem& files, const std::filesystem::path& folder);
// ReplaceFile, then FlushFolder of the file's folder.
void WriteFileAtomically(FileSystem& files, const std::filesystem::path& file, std::string_view bytes);

}  // namespace pv
