#include "app/content_stamp.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace palvex::app {

namespace {

// A 64-bit multiply-and-shift mix, eight bytes a step: a check against edits, not against tampering.
class Hasher {
 public:
  void Add(const char* bytes, std::size_t size) {
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
      std::uint64_t word;
      std::memcpy(&word, bytes + i, 8);
      Mix(word);
    }
    std::uint64_t tail = size - i;  // the tail's length keeps "a" and "a\0" apart
    // At most seven bytes are left, so the length stays in the bits above them: "a" gives 0x161,
    // and seven bytes still fit the word.
    for (; i < size; ++i) tail = (tail << 8) | static_cast<unsigned char>(bytes[i]);
    Mix(tail);
  }
  void Add(const std::string& text) { Add(text.data(), text.size()); }
  std::uint64_t value() const { return hash_; }

 private:
  void Mix(std::uint64_t word) {
    hash_ = (hash_ ^ word) * 0x9E3779B97F4A7C15ull;
    hash_ ^= hash_ >> 29;
  }
  std::uint64_t hash_ = 14695981039346656037ull;
};

struct File {
  std::string relative;  // to the root, with '/' between names
  std::filesystem::path path;
};

// The regular files under the root, in order of their relative paths (directory order is the file
// system's). Relative paths are cut from the entries' own, which is far cheaper than path algebra.
std::vector<File> FilesUnder(const std::filesystem::path& root) {
  std::vector<File> files;
  const std::string& base = root.native();
  std::size_t cut = base.size() + (base.empty() || base.back() == '/' ? 0 : 1);
  std::error_code error;
  for (auto it = std::filesystem::recursive_directory_iterator(root, error);
       !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    if (!it->is_regular_file(error)) continue;
    const std::filesystem::path& path = it->path();
    files.push_back({path.native().substr(cut), path});
  }
  std::sort(files.begin(), files.end(), [](const File& a, const File& b) { return a.relative < b.relative; });
  return files;
}

}  // namespace

std::uint64_t ContentFingerprint(const std::filesystem::path& root) {
  Hasher hasher;
  std::string bytes;
  for (const File& file : FilesUnder(root)) {
    hasher.Add(file.relative);
    std::error_code error;
    std::uintmax_t size = std::filesystem::file_size(file.path, error);
    std::ifstream in(file.path, std::ios::binary);
    bytes.resize(error ? 0 : size);
    if (!in.read(bytes.data(), std::streamsize(bytes.size()))) bytes.clear();
    hasher.Add(bytes);
  }
  return hasher.value();
}

std::uint64_t ContentListing(const std::filesystem::path& root) {
  Hasher hasher;
  for (const File& file : FilesUnder(root)) {
    hasher.Add(file.relative);
    // One stat a file (the size and the time asked for apart were two).
    struct stat status;
    std::uint64_t entry[3] = {~std::uint64_t(0), 0, 0};
    if (::stat(file.path.c_str(), &status) == 0) {
      entry[0] = std::uint64_t(status.st_size);
      entry[1] = std::uint64_t(status.st_mtim.tv_sec);
      entry[2] = std::uint64_t(status.st_mtim.tv_nsec);
    }
    hasher.Add(reinterpret_cast<const char*>(entry), sizeof(entry));
  }
  return hasher.value();
}

ContentStamp StampOf(const std::filesystem::path& root) {
  return {.bytes = ContentFingerprint(root), .listing = ContentListing(root)};
}

std::optional<ContentStamp> ReadStamp(const std::filesystem::path& stamp) {
  std::ifstream in(stamp);
  ContentStamp read;
  if (!(in >> read.bytes)) return std::nullopt;
  if (!(in >> read.listing)) read.listing = 0;
  return read;
}

bool WriteStamp(const std::filesystem::path& stamp, const ContentStamp& content) {
  std::ofstream out(stamp);
  out << content.bytes << ' ' << content.listing << '\n';
  return bool(out.flush());
}

}  // namespace palvex::app
