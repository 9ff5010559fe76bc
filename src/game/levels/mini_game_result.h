// MiniGameResult: how a mini-game ended, filled by the mini-game when it reports its end.
// The level controller reads ResultWindow (the window controller the UI opens), Win, StepName,
// StepNumber and FailReason; the rest is for the result windows. Depends on mini_game_type.h.
#pragma once

#include <string>
#include <typeindex>

#include "game/levels/mini_game_type.h"

namespace palvex {

struct MiniGameResult {
  MiniGameType GameType = MiniGameType::None;
  std::type_index ResultWindow = typeid(void);  // the window controller type to open
  bool Win = false;
  int CollectedItems = 0;
  int MaxItems = 0;
  std::string FailReason;  // analytics wording of the mini-game
  std::string StepName;    // the step in which the game ended
  int StepNumber = 0;
};

// The class name of the window controller that shows a mini-game's end, won or lost; the mini-games
// that do not link the result windows find its type by this name among the registered controllers.
inline const char* ResultWindowName(bool win) { return win ? "WinMiniGameWindowController" : "FailMiniGameWindowController"; }

}  // namespace palvex
