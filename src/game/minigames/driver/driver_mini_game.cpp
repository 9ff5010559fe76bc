#include "game/minigames/driver/driver_mini_game.h"

#include <stdexcept>

#include "platform/assets/registry.h"
#include "platform/engine/scene_object.h"
#include "ui/windows/window_controllers_factory.h"

namespace palvex::driver {

void DriverMiniGame::Awake() {
  for (const auto& hint : {tutorialJoystick, tutorialForkUp, tutorialForkDown, tutorialToTruck}) {
    if (hint) hint->SetActive(false);
  }
}

IMiniGameStorage& DriverMiniGame::GameStorage() const {
  if (!Storage) throw std::logic_error("DriverMiniGame::GameStorage(): the game has not started");
  return *Storage;
}

void DriverMiniGame::EndGame(bool status, int collected, int max, const std::string& stepName, int stepNumber,
                             const std::string& failReason) {
  // The result window opens over the screen the panel's canvas is drawn on.
  if (panel) panel->SetActive(false);
  MiniGameResult result;
  result.GameType = MiniGameType::Driver;
  result.Win = status;
  result.CollectedItems = collected;
  result.MaxItems = max;
  result.StepName = stepName;
  result.StepNumber = stepNumber;
  result.FailReason = failReason;
  result.ResultWindow = WindowControllerTypes::FindByName(status ? "WinMiniGameWindowController" : "FailMiniGameWindowController");
  SetResult(result);
  if (OnGameCompleteAction) OnGameCompleteAction(result);
}

}  // namespace palvex::driver

PV_REGISTER_COMPONENT(palvex::driver::DriverMiniGame, "DriverMiniGame");
