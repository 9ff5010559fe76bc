/*
 * Turns a folder into one 64-bit number and compares or saves that number as decimal text. Paths
 * are gathered and sorted first, then each file adds its relative path and its bytes to one
 * running hash, so a rename changes the result just as an edit does.
 */
#include "app/content_stamp.h"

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

}  // namespace

std::uint64_t ContentFingerprint(const std::filesystem::path& root) {
  std::vector<std::filesystem::path> files;
  std::error_code error;
  for (auto it = std::filesystem::recursive_directory_iterator(root, error);
       !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    if (it->is_regular_file(error)) files.push_back(it->path());
  }
  std::sort(files.begin(), files.end());  // directory order is the file system's
  Hasher hasher;
  std::string bytes;
  for (const std::filesystem::path& file : files) {
    hasher.Add(file.lexically_relative(root).generic_string());
    std::uintmax_t size = std::filesystem::file_size(file, error);
    std::ifstream in(file, std::ios::binary);
    bytes.resize(error ? 0 : size);
    // A failed or short read empties the buffer, so bytes left from the previous file never enter
    // the hash.
    if (!in.read(bytes.data(), std::streamsize(bytes.size()))) bytes.clear();
    hasher.Add(bytes);
  }
  return hasher.value();
}

bool StampHolds(const std::filesystem::path& stamp, std::uint64_t fingerprint) {
  std::string text;
  // A missing file leaves the text empty, which equals no printed number.
  std::ifstream(stamp) >> text;
  return text == std::to_string(fingerprint);
}

bool WriteStamp(const std::filesystem::path& stamp, std::uint64_t fingerprint) {
  std::ofstream out(stamp);
  out << fingerprint << '\n';
  // The flush brings a failed write to light before the result is taken; a failed open shows here
  // too.
  return bool(out.flush());
}

}  // namespace palvex::app
