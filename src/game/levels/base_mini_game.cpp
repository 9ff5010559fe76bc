/*
 * Keeps the level loop's arguments for the subclass, then carries the subclass's result back out
 * through the stored callback.
 */
#include "game/levels/base_mini_game.h"

namespace palvex {

void BaseMiniGame::StartGame(int level, IMiniGameStorage& storage, GameCompleteAction onGameComplete,
                             StepCompleteAction onStepComplete) {
  Level = level;
  Storage = &storage;
  OnGameCompleteAction = std::move(onGameComplete);
  OnStepCompleteAction = std::move(onStepComplete);
  // Runs last, because the subclass's start may already read Level and Storage or report a result.
  StartGame();
}

void BaseMiniGame::ReportResult(MiniGameResult result) {
  result.GameType = GameType();
  result_ = result;
  if (OnGameCompleteAction) OnGameCompleteAction(result);
}

}  // namespace palvex
