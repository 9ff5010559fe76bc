// The content check of every start: once the first frame is on the screen (at its end on the
// desktop, after it in the browser: Engine::AfterFrameShown), so the game
// shows its opening meanwhile, every content file is read and checked at the quick depth, and stays cached
// for the scenes that follow; the costly proofs are left to --validate. Each problem is logged;
// any problem quits the engine, and failed() tells the program to exit 1 rather than play on.
// Content that passed is known by its stamp (app/content_stamp.h): the one the build wrote next to
// the program, or the one an earlier start wrote into the data directory. Starts on such content
// skip the check, and its files load without their own check (Content::MarkChecked), which is
// known at construction, before anything loads, when the files' listing matches; an edit to the
// content brings the check back (one that keeps a file's size and modification time goes unseen:
// content_stamp.h).
// Depends on the engine core and the content validator.
#pragma once

#include <filesystem>
#include <optional>

#include "app/content_stamp.h"
#include "platform/assets/content.h"
#include "platform/engine/engine.h"

namespace palvex::app {

class StartupContentCheck {
 public:
  // The stamp's file name, next to the program (the build's) and in the data directory (a start's).
  static constexpr const char* kStampFile = "ContentChecked.txt";

  // `shippedStamp`: the build's stamp, read only.
  StartupContentCheck(pv::Engine& engine, pv::assets::Content& content, std::filesystem::path shippedStamp);
  ~StartupContentCheck();
  StartupContentCheck(const StartupContentCheck&) = delete;
  StartupContentCheck& operator=(const StartupContentCheck&) = delete;

  bool failed() const { return failed_; }

 private:
  void Run();

  pv::Engine& engine_;
  pv::assets::Content& content_;
  std::filesystem::path stampFile_;  // the data directory's
  std::optional<ContentStamp> shipped_, earlier_;
  ContentStamp current_;
  std::optional<int> hook_;  // while the check waits for the end of the first frame
  bool failed_ = false;
};

}  // namespace palvex::app
