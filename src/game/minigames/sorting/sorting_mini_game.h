// SortingMiniGame: the sorting game's MediatorMiniGame, on the root of its template; the controller
// that holds the rules takes its events and ends the game. Its result names the window by the
// window system's registered controller types.
// Depends on the mini-game contract (game/levels), ui/windows (window types) and the engine core.
#pragma once

#include "game/levels/mediator_mini_game.h"

namespace palvex {

class SortingMiniGame : public MediatorMiniGame {
 public:
  int GameLevel() const { return Level; }
  pv::render::Camera* GameCamera() const { return Camera.get(); }

 protected:
  MiniGameType GameType() const override { return MiniGameType::Sorting; }
};

}  // namespace palvex
