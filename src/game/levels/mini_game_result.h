// MiniGameResult: how a mini-game ended, filled by the mini-game when it reports its end.
// The level controller reads ResultWindow (the name of the window the UI opens), Win, StepName,
// StepNumber and FailReason; the rest is for the result windows. Depends on mini_game_type.h.
#pragma once

#include <string>

#include "game/levels/mini_game_type.h"

namespace palvex {

struct MiniGameResult {
  MiniGameType GameType = MiniGameType::None;
  std::string ResultWindow;  // ResultWindowName(Win): the window that shows the end
  bool Win = false;
  int CollectedItems = 0;
  int MaxItems = 0;
  std::string FailReason;  // analytics wording of the mini-game
  std::string StepName;    // the step in which the game ended
  int StepNumber = 0;
};

// The name of the window that shows a mini-game's end, won or lost. The level layer owns these
// names and every mini-game names its result window by them; the UI maps a name to its window
// controller (the class of that name).
inline const char* ResultWindowName(bool win) { return win ? "WinMiniGameWindowController" : "FailMiniGameWindowController"; }

}  // namespace palvex
