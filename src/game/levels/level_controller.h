// LevelController: runs the level loop of the game scene. StartLevel() destroys the previous
// mini-game, picks the slot of the profile's level number, instantiates the slot's template through
// the game scene's container (so the mini-game's own installers give it a scope), reports the start
// (a restart when the previous start had the same level number), starts it and fires
// MiniGameStartSignal. It forwards the screen press signals to the active mini-game, and reacts once
// to each result: MiniGameFinishSignal with the window to open, then on a win the sub-level, the
// analytics and the level number (saved); on a loss the failing step and reason.
// Does not: open windows, pay rewards, decide whether a revive is granted.
// Depends on the mini-game contract, core/signals.h, persistence (the profile controller),
// platform/di (container, signal bus) and ILevelAnalytics.
#pragma once

#include "game/levels/level_analytics.h"
#include "game/levels/level_data.h"
#include "game/levels/mini_game.h"
#include "platform/di/container.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/handle.h"

namespace palvex {

class UserProfileController;
struct PointerDownScreenSignal;
struct PointerUpScreenSignal;

class LevelController {
 public:
  using Inject = pv::di::Ctor<ILevelAnalytics&, const LevelsContainer&, UserProfileController&, pv::di::DiContainer&,
                              pv::di::SignalBus&>;
  // Subscribes to the two pointer signals for as long as it lives.
  LevelController(ILevelAnalytics& analytics, const LevelsContainer& levels, UserProfileController& userProfile,
                  pv::di::DiContainer& diContainer, pv::di::SignalBus& signalBus);
  ~LevelController();
  LevelController(const LevelController&) = delete;
  LevelController& operator=(const LevelController&) = delete;

  // The mini-game of the current level; nullptr before the first start (or once it is destroyed).
  IMiniGame* ActiveMiniGame() const { return activeMiniGame_.get(); }

  // Starts the level of the profile's level number. Throws when its slot has no level data or
  // the slot's template has no mini-game on its root (the previous mini-game is gone by then).
  void StartLevel();
  // Reports the win and raises the level number (which saves).
  void VictoryLevel();
  // Continues a revivable mini-game after a loss; starts the level again otherwise.
  void ContinueLevel();
  void RestartLevel() { StartLevel(); }

 private:
  void OnPointerDown(const PointerDownScreenSignal& signal);
  void OnPointerUp(const PointerUpScreenSignal& signal);
  // Takes a copy: a handler of the finish signal may destroy the mini-game that holds the result.
  void OnGameComplete(MiniGameResult result);
  IMiniGame& Instantiate(const LevelData& data, int level);

  ILevelAnalytics& analytics_;
  const LevelsContainer& levels_;
  UserProfileController& userProfile_;
  pv::di::DiContainer& diContainer_;
  pv::di::SignalBus& signalBus_;
  pv::Handle<IMiniGame> activeMiniGame_;
  int lastLevel_ = -1;
  pv::di::SignalSubscription pointerDown_;
  pv::di::SignalSubscription pointerUp_;
};

}  // namespace palvex
