// DriverMiniGame: the driver game's MediatorMiniGame, on the root of its template; the mission
// controller takes its events and ends the game. It offers the four tutorial hints (hidden when it
// wakes), and at the end hides the control panel before the result goes out. The result names the
// window by the window system's registered controller types.
// Presses reach it from the game screen, but nothing here listens: the joystick and the fork
// button are canvas elements of the panel and take the pointer themselves.
// Editor-set fields (after BaseMiniGame's): "panel", "tutorialJoystick", "tutorialForkUp",
// "tutorialForkDown", "tutorialToTruck". Depends on the mini-game contract and ui/windows.
#pragma once

#include <string>

#include "game/levels/mediator_mini_game.h"

namespace palvex::driver {

class DriverMiniGame : public MediatorMiniGame {
 public:
  bool Started() const { return Storage != nullptr; }
  pv::SceneObject* TutorialJoystick() const { return tutorialJoystick.get(); }
  pv::SceneObject* TutorialForkUp() const { return tutorialForkUp.get(); }
  pv::SceneObject* TutorialForkDown() const { return tutorialForkDown.get(); }
  pv::SceneObject* TutorialToTruck() const { return tutorialToTruck.get(); }

  // Hides the panel, then stores and reports the result.
  void EndGame(bool status, int collected, int max, const std::string& stepName, int stepNumber,
               const std::string& failReason) override;

  void VisitFields(pv::assets::FieldReader& f) {
    BaseMiniGame::VisitFields(f);
    f("panel", panel)("tutorialJoystick", tutorialJoystick)("tutorialForkUp", tutorialForkUp);
    f("tutorialForkDown", tutorialForkDown)("tutorialToTruck", tutorialToTruck);
  }

 protected:
  void Awake() override;
  MiniGameType GameType() const override { return MiniGameType::Driver; }

 private:
  pv::Handle<pv::SceneObject> panel;
  pv::Handle<pv::SceneObject> tutorialJoystick, tutorialForkUp, tutorialForkDown, tutorialToTruck;
};

}  // namespace palvex::driver
