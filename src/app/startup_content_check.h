// The content check of every start: at the end of the first frame (the window shows the game
// opening meanwhile) every content file is read and checked at the quick depth, and stays cached
// for the scenes that follow; the costly proofs are left to --validate. Each problem is logged;
// any problem quits the engine, and failed() tells the program to exit 1 rather than play on.
// Depends on the engine core and the content validator.
#pragma once

#include "platform/assets/content.h"
#include "platform/engine/engine.h"

namespace palvex::app {

class StartupContentCheck {
 public:
  StartupContentCheck(pv::Engine& engine, pv::assets::Content& content);
  ~StartupContentCheck();
  StartupContentCheck(const StartupContentCheck&) = delete;
  StartupContentCheck& operator=(const StartupContentCheck&) = delete;

  bool failed() const { return failed_; }

 private:
  void Run();

  pv::Engine& engine_;
  pv::assets::Content& content_;
  int hook_;
  bool failed_ = false;
};

}  // namespace palvex::app
