// The content check of every start: at the end of the first frame (the window shows the game
// opening meanwhile) every content file is read and checked at the quick depth, and stays cached
// for the scenes that follow; the costly proofs are left to --validate. Each problem is logged;
// any problem quits the engine, and failed() tells the program to exit 1 rather than play on.
// Content that passed is remembered by a fingerprint of its files (paths, sizes, modification
// times) in the data directory, so later starts on the same content skip the check; any edit to
// the content brings it back.
// Depends on the engine core and the content validator.
#pragma once

#include <cstdint>
#include <filesystem>

#include "platform/assets/content.h"
#include "platform/engine/engine.h"

namespace palvex::app {

class StartupContentCheck {
 public:
  // The file in the data directory that holds the fingerprint of the content that last passed.
  static constexpr const char* kStampFile = "ContentChecked.txt";

  StartupContentCheck(pv::Engine& engine, pv::assets::Content& content);
  ~StartupContentCheck();
  StartupContentCheck(const StartupContentCheck&) = delete;
  StartupContentCheck& operator=(const StartupContentCheck&) = delete;

  bool failed() const { return failed_; }

  // Of the root's path and of every regular file under it: its path relative to the root, size and
  // modification time.
  static std::uint64_t Fingerprint(const std::filesystem::path& root);

 private:
  void Run();

  pv::Engine& engine_;
  pv::assets::Content& content_;
  int hook_;
  bool failed_ = false;
};

}  // namespace palvex::app
