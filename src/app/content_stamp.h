// The record that a content folder passed its checks: a fingerprint of every file under it (its path
// relative to the folder and its bytes), kept as one line of text in a stamp file. The build writes
// one next to the program after its thorough check (palvex --validate --stamp FILE); a start that had
// to check the content itself writes one into the data directory.
#pragma once

#include <cstdint>
#include <filesystem>

namespace palvex::app {

// Of every regular file under the root, in path order: its relative path and its bytes. Files that
// cannot be read count as empty, so a fingerprint always comes out (it then matches no stamp).
std::uint64_t ContentFingerprint(const std::filesystem::path& root);

// Whether the stamp file exists and holds this fingerprint.
bool StampHolds(const std::filesystem::path& stamp, std::uint64_t fingerprint);
// Writes the stamp; returns false when it cannot (the content is then simply checked again).
bool WriteStamp(const std::filesystem::path& stamp, std::uint64_t fingerprint);

}  // namespace palvex::app
