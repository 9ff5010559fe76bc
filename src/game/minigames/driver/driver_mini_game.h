// DriverMiniGame: the driver game's BaseMiniGame, on the root of its template. A mediator only: it
// turns the mini-game contract's calls into events for the mission controller, offers what
// StartGame handed over and the four tutorial hints (hidden when it wakes), and at the end hides the
// control panel, then builds and reports the result, naming the win or the fail window.
// Presses reach it from the game screen, but nothing here listens: the joystick and the fork
// button are canvas elements of the panel and take the pointer themselves.
// Editor-set fields (after BaseMiniGame's): "panel", "tutorialJoystick", "tutorialForkUp",
// "tutorialForkDown", "tutorialToTruck". Depends on the mini-game contract and ui/windows.
#pragma once

#include <string>

#include "game/levels/base_mini_game.h"
#include "platform/engine/event.h"

namespace palvex::driver {

class DriverMiniGame : public BaseMiniGame {
 public:
  pv::Event<pv::Vec2> PointerDownEvent;  // screen points in pixels
  pv::Event<pv::Vec2> PointerUpEvent;
  pv::Event<> StartGameEvent;
  pv::Event<> ContinueGameEvent;

  using BaseMiniGame::StartGame;

  bool Started() const { return Storage != nullptr; }
  // Only after StartGame.
  IMiniGameStorage& GameStorage() const;
  pv::SceneObject* TutorialJoystick() const { return tutorialJoystick.get(); }
  pv::SceneObject* TutorialForkUp() const { return tutorialForkUp.get(); }
  pv::SceneObject* TutorialForkDown() const { return tutorialForkDown.get(); }
  pv::SceneObject* TutorialToTruck() const { return tutorialToTruck.get(); }

  void ContinueGame() override { ContinueGameEvent.Raise(); }
  void PointerUp(pv::Vec2 point) override { PointerUpEvent.Raise(point); }
  void PointerDown(pv::Vec2 point) override { PointerDownEvent.Raise(point); }

  // Hides the panel, stores the result (the win window on a win, else the fail window), reports it.
  void EndGame(bool status, int collected, int max, const std::string& stepName, int stepNumber,
               const std::string& failReason);

  void VisitFields(pv::assets::FieldReader& f) {
    BaseMiniGame::VisitFields(f);
    f("panel", panel)("tutorialJoystick", tutorialJoystick)("tutorialForkUp", tutorialForkUp);
    f("tutorialForkDown", tutorialForkDown)("tutorialToTruck", tutorialToTruck);
  }

 protected:
  void Awake() override;
  void StartGame() override { StartGameEvent.Raise(); }
  MiniGameType GameType() const override { return MiniGameType::Driver; }

 private:
  pv::Handle<pv::SceneObject> panel;
  pv::Handle<pv::SceneObject> tutorialJoystick, tutorialForkUp, tutorialForkDown, tutorialToTruck;
};

}  // namespace palvex::driver
