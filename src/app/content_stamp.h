// The record that a content folder passed its checks, kept as one line of text in a stamp file: a
// fingerprint of every file under the folder by its path relative to the folder and its bytes, and
// one of its listing (each file's relative path, size and modification time). The build writes one
// next to the program after its thorough check (palvex --validate --stamp FILE); a start that had
// to check the content itself writes one into the data directory. A start compares the listing,
// which needs no file read, and hashes the bytes only when the listing differs; so an edit that
// keeps a file's size and modification time (to the nanosecond) is not seen by a start.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace palvex::app {

struct ContentStamp {
  std::uint64_t bytes = 0;    // ContentFingerprint
  std::uint64_t listing = 0;  // ContentListing
};

// Of every regular file under the root, in path order: its relative path and its bytes. Files that
// cannot be read count as empty, so a fingerprint always comes out (it then matches no stamp).
std::uint64_t ContentFingerprint(const std::filesystem::path& root);
// Of every regular file under the root, in path order: its relative path, size and modification
// time; from the directory entries alone.
std::uint64_t ContentListing(const std::filesystem::path& root);
// Both fingerprints of the content under the root.
ContentStamp StampOf(const std::filesystem::path& root);

// The stamp in the file; nothing when there is none or it is not a stamp. A stamp of one number
// (the bytes alone, as older builds wrote) has no listing.
std::optional<ContentStamp> ReadStamp(const std::filesystem::path& stamp);
// Writes the stamp; returns false when it cannot (the content is then simply checked again).
bool WriteStamp(const std::filesystem::path& stamp, const ContentStamp& content);

}  // namespace palvex::app
