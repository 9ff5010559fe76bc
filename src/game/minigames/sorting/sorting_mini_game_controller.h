// SortingMiniGameController: the rules of the sorting game, one per mini-game instance (made when
// the instance's scope starts, disposed with it). On start it instantiates the level of the
// player's sub-level and builds the pallets; a tap (pointer up) finds the pallet under it by a ray
// cast from the mini-game's camera and selects, deselects or moves a box. While a box travels
// (0.6 s) and after the win input is ignored. The win (every pallet but one complete, checked after
// each move) plays the pallets' celebration and reports the result 1.5 s later.
// A new player's first sorting level runs the four-step tutorial: hints 1 to 4 ask for taps on
// pallets 2, 3, 2, 1 in turn, and other taps do nothing; a tutorial left half-way starts again from
// its first step next time. A level without hint 1 never runs it (its taps could not progress).
// Depends on platform/di, platform/physics, platform/tasks, HapticBroker, the sorting pieces.
#pragma once

#include <memory>
#include <vector>

#include "game/minigames/sorting/box_factory.h"
#include "game/minigames/sorting/pallet_controller.h"
#include "game/minigames/sorting/sorting_level.h"
#include "game/minigames/sorting/sorting_mini_game.h"
#include "game/minigames/sorting/sorting_settings.h"
#include "platform/di/container.h"
#include "platform/di/lifecycle.h"
#include "platform/engine/event.h"
#include "platform/tasks/cancellation.h"

namespace palvex {

class SortingMiniGameController : public pv::di::IInitializable, public pv::di::IDisposable {
 public:
  // Tutorial steps by hint id, and the pallet id each asks for.
  static constexpr const char* kStepNames[4] = {"select_pallet", "move_box_to_pallet", "select_pallet_2",
                                                "move_box_to_pallet_2"};
  static constexpr int kTutorialPallets[4] = {2, 3, 2, 1};
  static constexpr int kEndDelayMs = 1500;

  using Inject = pv::di::Ctor<SortingMiniGame&, const SortingMiniGameSettings&, pv::di::DiContainer&, BoxFactory&>;
  using Interfaces = pv::di::Types<pv::di::IInitializable, pv::di::IDisposable>;
  SortingMiniGameController(SortingMiniGame& mediator, const SortingMiniGameSettings& settings,
                            pv::di::DiContainer& diContainer, BoxFactory& factory);

  void Initialize() override;
  void Dispose() override;

  // The level index (0-based) that sub-level `subLevel` (1-based) plays among `count` levels.
  static int LevelIndex(int subLevel, int count);

  // The pallet whose collider is under the screen point, or nullptr.
  PalletController* PalletUnderTap(pv::Vec2 point) const;
  void TutorialActivity(int id, bool status);
  bool TutorialIsActive(int id) const;
  SortingTutorial* GetTutorById(int id) const;

  bool isStarted() const { return isStarted_; }
  bool gameplayLocked() const { return gameplayLocked_; }
  bool isTutorLevel() const { return isTutorLevel_; }
  int tutorStep() const { return tutorStep_; }
  SortingLevel* activeLevel() const { return activeLevel_.get(); }
  const std::vector<std::unique_ptr<PalletController>>& pallets() const { return pallets_; }
  PalletController* selectedPallet() const { return selectedPallet_; }

 private:
  void OnStartGame();
  void OnContinueGame() { isStarted_ = true; }
  void OnPointerDown(pv::Vec2) {}
  void OnPointerUp(pv::Vec2 point);
  void PrepareLevel();
  // Backs the camera away until every pallet of the row, with a margin, fits the screen's width.
  void FrameRow(const std::vector<PalletView*>& pallets) const;
  void AdvanceTutorial();
  void PointerUpOnPallet(PalletController& pallet);
  void DeselectAll();
  void MoveBoxBetweenPallets(PalletController& target);
  void CheckWinCondition();
  bool NeedShow(int step) const;

  SortingMiniGame& mediator_;
  const SortingMiniGameSettings& settings_;
  pv::di::DiContainer& diContainer_;
  BoxFactory& factory_;

  bool isStarted_ = false;
  bool gameplayLocked_ = false;
  pv::Handle<SortingLevel> activeLevel_;
  std::vector<std::unique_ptr<PalletController>> pallets_;
  std::vector<pv::Handle<SortingTutorial>> tutorials_;
  PalletController* selectedPallet_ = nullptr;  // one of pallets_
  pv::CancellationToken token_;
  bool isTutorLevel_ = false;
  int tutorStep_ = 0;
  pv::ConnectionId onPointerDown_ = 0, onPointerUp_ = 0, onStartGame_ = 0, onContinueGame_ = 0;
  pv::Lifetime lifetime_;  // ends with the controller; callbacks of tweens check it
};

}  // namespace palvex
