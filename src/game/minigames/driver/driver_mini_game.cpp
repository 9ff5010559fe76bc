#include "game/minigames/driver/driver_mini_game.h"

#include "platform/assets/registry.h"
#include "platform/engine/scene_object.h"

namespace palvex::driver {

void DriverMiniGame::Awake() {
  // The mission controller reads a hint's active flag as "this hint is on show", so one left
  // active in the template would be taken for a hint already given.
  for (const auto& hint : {tutorialJoystick, tutorialForkUp, tutorialForkDown, tutorialToTruck}) {
    if (hint) hint->SetActive(false);
  }
}

void DriverMiniGame::EndGame(bool status, int collected, int max, const std::string& stepName, int stepNumber,
                             const std::string& failReason) {
  // The result window opens over the screen the panel's canvas is drawn on.
  if (panel) panel->SetActive(false);
  MediatorMiniGame::EndGame(status, collected, max, stepName, stepNumber, failReason);
}

}  // namespace palvex::driver

PV_REGISTER_COMPONENT(palvex::driver::DriverMiniGame, "DriverMiniGame");
