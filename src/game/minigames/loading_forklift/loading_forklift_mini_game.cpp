/*
 * Bridges two kinds of event: the wheel and button report through direct callbacks, which leave as
 * signals on the scope's bus, and the forklift's zone and completion signals come back on that
 * same bus. Init must have run before OnEnable, which subscribes to nothing while the bus handle
 * is empty. Tutorial progress is read from storage at each event, while flags set in StartGame
 * carry what storage can't tell later in the attempt.
 */
#include "game/minigames/loading_forklift/loading_forklift_mini_game.h"

#include "platform/assets/registry.h"
#include "platform/engine/format.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_object.h"

namespace palvex {

PV_REGISTER_COMPONENT(LoadingForkliftMiniGame, "LoadingForkliftMiniGame");

void LoadingForkliftMiniGame::Init(pv::di::SignalBus& signalBus, SteeringWheel& steeringWheel, PanelButton& collectButton,
                                   LoadingForklift& forklift) {
  signalBus_ = signalBus.handle();
  steeringWheel_ = &steeringWheel;
  collectButton_ = &collectButton;
  forklift_ = &forklift;
}

void LoadingForkliftMiniGame::OnEnable() {
  if (!signalBus_) return;
  gameComplete_ = signalBus_->Subscribe<GameCompleteSignal>([this](const GameCompleteSignal& s) { EndGame(s); });
  forkInZone_ = signalBus_->Subscribe<ForkInZoneSignal>([this](const ForkInZoneSignal& s) { HandleForkInZone(s); });
  vertical_ = steeringWheel_->OnVerticalInput.Subscribe([this](float value) { HandleOnVerticalInput(value); });
  horizontal_ = steeringWheel_->OnHorizontalInput.Subscribe([this](float value) { HandleOnHorizontalInput(value); });
  inputStart_ = steeringWheel_->OnInputStart.Subscribe([this] { OnSteeringWheelStartInput(); });
  collectClick_ = collectButton_->OnMouseMoveUp.Subscribe([this] { HandleCollectButtonClick(); });
}

// An empty bus handle skips the whole teardown, so once the bus has ended at shutdown the raw
// wheel and button pointers are not touched either.
void LoadingForkliftMiniGame::OnDisable() {
  if (!signalBus_) return;
  signalBus_->Unsubscribe(gameComplete_);
  signalBus_->Unsubscribe(forkInZone_);
  steeringWheel_->OnVerticalInput.Unsubscribe(vertical_);
  steeringWheel_->OnHorizontalInput.Unsubscribe(horizontal_);
  steeringWheel_->OnInputStart.Unsubscribe(inputStart_);
  collectButton_->OnMouseMoveUp.Unsubscribe(collectClick_);
}

void LoadingForkliftMiniGame::StartGame() {
  // Latched now because step 1 is marked complete during play; EndGame could no longer learn from
  // storage that this attempt began as a tutorial.
  isTutorLevel = NeedShow(tutor1Name);
  timeForThirdTutorial = NeedShow(tutor3Name);
  SetTutorialsEnabled(isTutorLevel, false, false);
}

void LoadingForkliftMiniGame::SetTutorialsEnabled(bool first, bool second, bool third) {
  if (tutorial1) tutorial1->SetActive(first);
  if (tutorial2) tutorial2->SetActive(second);
  if (tutorial3) tutorial3->SetActive(third);
}

void LoadingForkliftMiniGame::OnSteeringWheelStartInput() {
  // One touch completes at most one step. With steps 1 and 2 both pending, the first touch
  // finishes step 1 and step 2 waits for a later touch while its hint is visible. NeedShow is
  // false without storage, so the calls on Storage below are guarded.
  if (NeedShow(tutor1Name)) {
    SetTutorialsEnabled(false, false, false);
    Storage->TutorialComplete(tutor1Name);
  } else if (NeedShow(tutor2Name) && Shown(tutorial2)) {
    SetTutorialsEnabled(false, false, false);
    Storage->TutorialComplete(tutor2Name);
    timeForThirdTutorial = true;
  }
}

void LoadingForkliftMiniGame::HandleForkInZone(const ForkInZoneSignal& signal) {
  if (signal.IsEntered && NeedShow(tutor2Name)) SetTutorialsEnabled(false, true, false);
}

void LoadingForkliftMiniGame::Update() {
  if (timeForThirdTutorial && forklift_ && forklift_->ChekForkInCorrectState()) {
    SetTutorialsEnabled(false, false, true);
    // One-shot: otherwise the hints would be set again on every frame the fork stays in the band.
    timeForThirdTutorial = false;
  }
}

void LoadingForkliftMiniGame::HandleCollectButtonClick() {
  if (NeedShow(tutor3Name)) {
    Storage->TutorialComplete(tutor3Name);
    SetTutorialsEnabled(false, false, false);
  }
  signalBus_->Fire(CollectButtonSignal());
}

void LoadingForkliftMiniGame::EndGame(const GameCompleteSignal& signal) {
  if (over_) return;
  // Set before reporting, so a completion signal arriving during the report is dropped.
  over_ = true;
  if (!signal.IsSuccessfully && isTutorLevel && Storage) {
    for (const char* step : {tutor1Name, tutor2Name, tutor3Name}) Storage->ResetTutorial(step);
  }
  ReportResult({.ResultWindow = ResultWindowName(signal.IsSuccessfully),
                .Win = signal.IsSuccessfully,
                .CollectedItems = 10,
                .MaxItems = 20,
                .FailReason = signal.Reason,
                .StepName = kStepName,
                .StepNumber = 0});
}

void LoadingForkliftMiniGame::PointerUp(pv::Vec2 point) { pv::log::Info(pv::Format("pointer up ({0}, {1})", point.x, point.y)); }

void LoadingForkliftMiniGame::PointerDown(pv::Vec2 point) { pv::log::Info(pv::Format("pointer down ({0}, {1})", point.x, point.y)); }

}  // namespace palvex
