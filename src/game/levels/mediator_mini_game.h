// MediatorMiniGame: a BaseMiniGame that is a mediator only. It turns the mini-game contract's calls
// into four events for the controller that holds the game's rules, offers that controller the
// storage StartGame handed over, and builds and reports the result when the controller ends the
// game, naming the win or the fail window.
// The sorting and driver games derive from it. Depends on the mini-game contract and the engine core.
#pragma once

#include <string>

#include "game/levels/base_mini_game.h"
#include "platform/engine/event.h"

namespace palvex {

class MediatorMiniGame : public BaseMiniGame {
 public:
  pv::Event<pv::Vec2> PointerDownEvent;  // screen points in pixels
  pv::Event<pv::Vec2> PointerUpEvent;
  pv::Event<> StartGameEvent;
  pv::Event<> ContinueGameEvent;

  using BaseMiniGame::StartGame;

  // Only after StartGame.
  IMiniGameStorage& GameStorage() const;

  void ContinueGame() override { ContinueGameEvent.Raise(); }
  void PointerUp(pv::Vec2 point) override { PointerUpEvent.Raise(point); }
  void PointerDown(pv::Vec2 point) override { PointerDownEvent.Raise(point); }

  // Stores the result (the win window on a win, else the fail window) and reports it.
  virtual void EndGame(bool status, int collected, int max, const std::string& stepName, int stepNumber,
                       const std::string& failReason);

 protected:
  void StartGame() override { StartGameEvent.Raise(); }
};

}  // namespace palvex
