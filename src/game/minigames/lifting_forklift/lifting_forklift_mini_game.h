// LiftingForkliftMiniGame: the lifting game's BaseMiniGame, on the root of its template. It lays out
// the sub-level's row of boxes (a big or a normal box template at each position of the layout),
// sends the forklift from box to box, turns the collect button's press and release into
// CollectButtonSignal, counts lifted boxes on the steps counter and reports the result: won after
// the last box, lost at the first failed one ("cargo_overturn", "insufficient_lifting_height").
// A revive tries the failed box again.
// The tutorial ("this_tutorial", while the storage still asks for it): the hold hint shows when the
// forklift reaches a box, the release hint once the marker has stopped in green; releasing in green
// completes the step. A game that showed the hold hint and then fails resets the step.
// Editor-set: "stepsCounter", "firstTutorial" (hold), "secondTutorial" (release), "bigBox",
// "normalBox" (FallenCargo templates), "boxesPosition" (the positions, in order), and the fields of
// BaseMiniGame. Injected: the scope's signal bus and container, the collect button, the forklift
// and the settings.
// Depends on the mini-game contract, StepsCounter, the result window types, platform/di and the
// lifting pieces.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/levels/base_mini_game.h"
#include "game/levels/steps_counter.h"
#include "game/minigames/lifting_forklift/fallen_cargo.h"
#include "game/minigames/lifting_forklift/lifting_forklift.h"
#include "game/minigames/lifting_forklift/lifting_forklift_settings.h"
#include "game/minigames/loading_forklift/panel_button.h"
#include "platform/assets/template.h"
#include "platform/di/container.h"
#include "platform/di/inject.h"
#include "platform/di/signal_bus.h"

namespace palvex {

class LiftingForkliftMiniGame : public BaseMiniGame, public pv::di::Injected<LiftingForkliftMiniGame> {
 public:
  static constexpr const char* kTutorialName = "this_tutorial";
  static constexpr const char* kStepName = "lifting_cargo";

  void Init(pv::di::SignalBus& signalBus, PanelButton& collectButton, LiftingForklift& forklift,
            const LiftingForkliftSettings& settings, pv::di::DiContainer& container);
  using InjectMethod = pv::di::Method<&LiftingForkliftMiniGame::Init>;

  using BaseMiniGame::StartGame;
  // After a revive: the failed box is tried again.
  void ContinueGame() override;
  void PointerUp(pv::Vec2 point) override;
  void PointerDown(pv::Vec2 point) override;

  void SetTutorials(bool hold, bool up);
  void EndGame(bool isSuccessfully, const std::string& reason);

  const std::vector<pv::Handle<FallenCargo>>& cargoes() const { return cargoes_; }
  int cargoID() const { return cargoID_; }
  bool tutorialsEnabled() const { return tutorialsEnabled_; }
  bool isTutorialLevel() const { return isTutorialLevel_; }

  pv::Handle<StepsCounter> stepsCounter;
  pv::Handle<pv::SceneObject> firstTutorial;
  pv::Handle<pv::SceneObject> secondTutorial;
  std::shared_ptr<const pv::assets::Template> bigBox;
  std::shared_ptr<const pv::assets::Template> normalBox;
  std::vector<pv::Handle<pv::SceneObject>> boxesPosition;

  void VisitFields(pv::assets::FieldReader& f) {
    BaseMiniGame::VisitFields(f);
    f("stepsCounter", stepsCounter)("firstTutorial", firstTutorial)("secondTutorial", secondTutorial)("bigBox", bigBox)(
        "normalBox", normalBox)("boxesPosition", boxesPosition);
  }

 protected:
  void StartGame() override;
  MiniGameType GameType() const override { return MiniGameType::LiftingForklift; }
  void OnEnable() override;
  void OnDisable() override;

 private:
  void CreateBoxes(const BoxesOnLevel& layout);
  void SwitchToNextCargo();
  void InitTutorialsState();
  void HandleMouseDown();
  void HandleMouseUp();
  void HandleStageComplete(const StageCompleteSignal& signal);
  void HandleEnableFirstTutorial();
  void HandleForkInGreenZone();
  void HandleTutorialDone();
  bool Showing(const pv::Handle<pv::SceneObject>& hint) const { return hint && hint->activeSelf(); }

  pv::Handle<pv::di::SignalBus> signalBus_;  // the scope's bus ends before the objects are disabled
  PanelButton* collectButton_ = nullptr;  // of this template instance
  LiftingForklift* forklift_ = nullptr;   // of this template instance
  const LiftingForkliftSettings* settings_ = nullptr;
  pv::di::DiContainer* container_ = nullptr;

  std::vector<pv::Handle<FallenCargo>> cargoes_;
  int cargoID_ = 0;
  bool tutorialsEnabled_ = false;
  bool isTutorialLevel_ = false;
  bool firstStepDone_ = false;
  pv::ConnectionId onMouseDown_ = 0, onMouseUp_ = 0;
  std::vector<pv::di::SignalSubscription> subscriptions_;
};

}  // namespace palvex
