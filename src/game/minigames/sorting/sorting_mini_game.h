// SortingMiniGame: the sorting game's BaseMiniGame, on the root of its template. A mediator only:
// it turns the mini-game contract's calls into four events for the controller that holds the
// rules, offers what StartGame handed over, and builds and reports the result at the end, naming
// the result window by its registered controller type (the win or the fail window).
// Depends on the mini-game contract (game/levels), ui/windows (window types) and the engine core.
#pragma once

#include <string>

#include "game/levels/base_mini_game.h"
#include "platform/engine/event.h"

namespace palvex {

class SortingMiniGame : public BaseMiniGame {
 public:
  pv::Event<pv::Vec2> PointerDownEvent;  // screen points in pixels
  pv::Event<pv::Vec2> PointerUpEvent;
  pv::Event<> StartGameEvent;
  pv::Event<> ContinueGameEvent;

  using BaseMiniGame::StartGame;

  int GameLevel() const { return Level; }
  pv::render::Camera* GameCamera() const { return Camera.get(); }
  // Only after StartGame.
  IMiniGameStorage& GameStorage() const;

  void ContinueGame() override { ContinueGameEvent.Raise(); }
  void PointerUp(pv::Vec2 point) override { PointerUpEvent.Raise(point); }
  void PointerDown(pv::Vec2 point) override { PointerDownEvent.Raise(point); }

  // Stores the result (the win window on a win, else the fail window) and reports it.
  void EndGame(bool status, int collected, int max, const std::string& stepName, int stepNumber,
               const std::string& failReason);

 protected:
  void StartGame() override { StartGameEvent.Raise(); }
  MiniGameType GameType() const override { return MiniGameType::Sorting; }
};

}  // namespace palvex
