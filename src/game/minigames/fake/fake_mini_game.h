// FakeMiniGame: a mini-game without play (type None, so its profile keys start with "0_"). Three
// seconds of game time after its start it reports one result: a win of 10 of 20 items that opens
// the win window, or, when its settings say so, a loss that opens the fail window. The wait runs
// on its own object, so destroying the game before then reports nothing. Presses only log.
// Continuing is not supported (an error in the log). Depends on the mini-game contract, the result
// window types, platform/tasks (routines) and its settings.
#pragma once

#include "game/levels/base_mini_game.h"
#include "game/minigames/fake/fake_mini_game_settings.h"
#include "platform/di/inject.h"
#include "platform/tasks/routine.h"

namespace palvex {

class FakeMiniGame : public BaseMiniGame, public pv::di::Injected<FakeMiniGame> {
 public:
  static constexpr double kGameDuration = 3;

  // The settings are optional: without them (no settings installer in the scene) the game wins.
  void Construct(const FakeMiniGameSettings* settings) { settings_ = settings; }
  using InjectMethod = pv::di::Method<&FakeMiniGame::Construct>;

  void ContinueGame() override;
  void PointerUp(pv::Vec2 point) override;
  void PointerDown(pv::Vec2 point) override;

 protected:
  using BaseMiniGame::StartGame;
  void StartGame() override;
  MiniGameType GameType() const override { return MiniGameType::None; }

 private:
  // Waits, then reports the result.
  pv::Routine EndRoutine();

  // The game scene's settings (or nullptr), which outlive every mini-game of the scene.
  const FakeMiniGameSettings* settings_ = nullptr;
};

}  // namespace palvex
