#include "game/minigames/sorting/sorting_mini_game.h"

#include <stdexcept>

#include "platform/assets/registry.h"
#include "ui/windows/window_controllers_factory.h"

namespace palvex {

IMiniGameStorage& SortingMiniGame::GameStorage() const {
  if (!Storage) throw std::logic_error("SortingMiniGame::GameStorage(): the game has not started");
  return *Storage;
}

void SortingMiniGame::EndGame(bool status, int collected, int max, const std::string& stepName, int stepNumber,
                              const std::string& failReason) {
  MiniGameResult result;
  result.GameType = MiniGameType::Sorting;
  result.CollectedItems = collected;
  result.MaxItems = max;
  result.FailReason = failReason;
  result.StepName = stepName;
  result.StepNumber = stepNumber;
  result.Win = status;
  result.ResultWindow = WindowControllerTypes::FindByName(status ? "WinMiniGameWindowController" : "FailMiniGameWindowController");
  SetResult(result);
  if (OnGameCompleteAction) OnGameCompleteAction(result);
}

}  // namespace palvex

PV_REGISTER_COMPONENT(palvex::SortingMiniGame, "SortingMiniGame");
