/*
 * Runs one game as a chain of signals: StartGame builds the row and sends the forklift to the
 * first box, and each StageCompleteSignal then either sends it on or ends the game. Init must run
 * before OnEnable, which subscribes to nothing without a bus. cargoID_ is shared by the steps
 * counter, the choice of the next box and the win test, while three flags carry the tutorial from
 * hint to hint. Button events are passed on as signals, so the lift itself is decided elsewhere.
 */
#include "game/minigames/lifting_forklift/lifting_forklift_mini_game.h"

#include "game/levels/utilities.h"
#include "platform/assets/registry.h"
#include "platform/engine/format.h"
#include "platform/engine/log.h"

namespace palvex {

void LiftingForkliftMiniGame::Init(pv::di::SignalBus& signalBus, PanelButton& collectButton, LiftingForklift& forklift,
                                   const LiftingForkliftSettings& settings, pv::di::DiContainer& container) {
  signalBus_ = signalBus.handle();
  collectButton_ = &collectButton;
  forklift_ = &forklift;
  settings_ = &settings;
  container_ = &container;
}

void LiftingForkliftMiniGame::OnEnable() {
  if (!signalBus_) return;
  onMouseDown_ = collectButton_->OnMouseMoveDown.Subscribe([this] { HandleMouseDown(); });
  onMouseUp_ = collectButton_->OnMouseMoveUp.Subscribe([this] { HandleMouseUp(); });
  subscriptions_ = {
      signalBus_->Subscribe<StageCompleteSignal>([this](const StageCompleteSignal& s) { HandleStageComplete(s); }),
      signalBus_->Subscribe<FirstTutorialEnableSignal>([this](const FirstTutorialEnableSignal&) { HandleEnableFirstTutorial(); }),
      signalBus_->Subscribe<ForkInGreenZoneSignal>([this](const ForkInGreenZoneSignal&) { HandleForkInGreenZone(); }),
      signalBus_->Subscribe<TutorialsDoneSignal>([this](const TutorialsDoneSignal&) { HandleTutorialDone(); }),
  };
}

void LiftingForkliftMiniGame::OnDisable() {
  // The button is released before the bus check, because the bus may already be gone here while
  // the button's connections still capture this object.
  if (collectButton_) {
    collectButton_->OnMouseMoveDown.Unsubscribe(onMouseDown_);
    collectButton_->OnMouseMoveUp.Unsubscribe(onMouseUp_);
  }
  if (!signalBus_) return;
  for (const auto& subscription : subscriptions_) signalBus_->Unsubscribe(subscription);
  subscriptions_.clear();
}

void LiftingForkliftMiniGame::StartGame() {
  CreateBoxes(settings_->LevelFor(Storage->CurrentSubLevel()));
  // Controls go off before the first drive, so a press cannot start a sweep until the forklift
  // arrives and enables them.
  signalBus_->Fire(SetControlsEnabledSignal{false});
  // SwitchToNextCargo indexes cargoes_ without a check, so an empty row has to stop here.
  if (cargoes_.empty()) {
    pv::log::Error("LiftingForkliftMiniGame::StartGame(): the layout of sub-level " +
                   std::to_string(Storage->CurrentSubLevel()) + " has no box");
    return;
  }
  SwitchToNextCargo();
  InitTutorialsState();
  if (stepsCounter) stepsCounter->InitContainer(int(cargoes_.size()));
}

void LiftingForkliftMiniGame::CreateBoxes(const BoxesOnLevel& layout) {
  if (layout.boxes.size() > boxesPosition.size()) {
    pv::log::Error("LiftingForkliftMiniGame::CreateBoxes(): a layout of " + std::to_string(layout.boxes.size()) +
                   " boxes has only " + std::to_string(boxesPosition.size()) + " positions; the rest are left out");
  }
  // Both sizes bound the loop: with 5 layout entries and 3 positions, only entries 0 to 2 are
  // placed. An entry without a template or position is skipped, so an index in cargoes_ can be
  // lower than its layout index.
  for (size_t i = 0; i < layout.boxes.size() && i < boxesPosition.size(); ++i) {
    const auto& source = layout.boxes[i] ? bigBox : normalBox;
    if (!source || !boxesPosition[i]) continue;
    pv::SceneObject& box = container_->InstantiateTemplate(source->assetPath(), &transform());
    pv::Transform& place = boxesPosition[i]->transform();
    box.transform().SetPositionAndRotation(place.position(), place.rotation());
    box.SetActive(true);
    // Only boxes that carry a FallenCargo are played and counted as steps.
    if (FallenCargo* cargo = box.GetComponent<FallenCargo>()) cargoes_.push_back(pv::HandleOf(*cargo));
  }
}

// Needs cargoID_ below cargoes_.size(). Afterwards cargoID_ is one past the current box, which is
// also that box's 1-based number.
void LiftingForkliftMiniGame::SwitchToNextCargo() {
  if (FallenCargo* cargo = cargoes_[size_t(cargoID_)].get()) forklift_->MoveToNextCargo(*cargo);
  ++cargoID_;
}

void LiftingForkliftMiniGame::InitTutorialsState() {
  tutorialsEnabled_ = Storage->NeedShowTutorial(kTutorialName);
  signalBus_->Fire(NeedShowTutorialsSignal{tutorialsEnabled_});
  SetTutorials(false, false);
}

void LiftingForkliftMiniGame::SetTutorials(bool hold, bool up) {
  if (firstTutorial) firstTutorial->SetActive(hold);
  if (secondTutorial) secondTutorial->SetActive(up);
}

void LiftingForkliftMiniGame::HandleMouseDown() {
  signalBus_->Fire(CollectButtonSignal{true});
  // Only a press made while the hold hint is visible counts as the first step.
  if (tutorialsEnabled_ && Showing(firstTutorial)) {
    SetTutorials(false, false);
    firstStepDone_ = true;
  }
}

void LiftingForkliftMiniGame::HandleMouseUp() {
  signalBus_->Fire(CollectButtonSignal{false});
  // If the release has already brought the hold hint back, HandleEnableFirstTutorial has cleared
  // firstStepDone_, and this leaves the hint on screen.
  if (tutorialsEnabled_ && firstStepDone_) SetTutorials(false, false);
}

void LiftingForkliftMiniGame::HandleEnableFirstTutorial() {
  if (!tutorialsEnabled_) return;
  // Stays set after the tutorial is completed, so a loss later in the same game still resets it in
  // storage.
  isTutorialLevel_ = true;
  SetTutorials(true, false);
  firstStepDone_ = false;
}

void LiftingForkliftMiniGame::HandleForkInGreenZone() {
  if (tutorialsEnabled_) SetTutorials(false, true);
}

void LiftingForkliftMiniGame::HandleTutorialDone() {
  if (!tutorialsEnabled_) return;
  Storage->TutorialComplete(kTutorialName);
  tutorialsEnabled_ = false;
  SetTutorials(false, false);
}

void LiftingForkliftMiniGame::HandleStageComplete(const StageCompleteSignal& signal) {
  if (!signal.IsSuccessfully) return EndGame(false, signal.Reason);
  // With 3 boxes, the first success draws 1 and moves on as 1 < 3; the third draws 3, fails the
  // test and wins.
  if (stepsCounter) stepsCounter->DrawScore(cargoID_);
  if (cargoID_ < int(cargoes_.size())) return SwitchToNextCargo();
  EndGame(true, signal.Reason);
  if (stepsCounter) stepsCounter->DisableScore();
}

void LiftingForkliftMiniGame::EndGame(bool isSuccessfully, const std::string& reason) {
  if (!isSuccessfully && isTutorialLevel_) Storage->ResetTutorial(kTutorialName);
  ReportResult({.ResultWindow = ResultWindowName(isSuccessfully),
                .Win = isSuccessfully,
                .CollectedItems = 10,
                .MaxItems = 20,
                .FailReason = reason,
                .StepName = kStepName,
                .StepNumber = 0});
}

// A loss returns before SwitchToNextCargo, so cargoID_ is unchanged: after failing box 2 of 3, a
// successful retry still draws 2.
void LiftingForkliftMiniGame::ContinueGame() { forklift_->ResetStateOnContinue(); }

void LiftingForkliftMiniGame::PointerUp(pv::Vec2 point) { pv::log::Info(pv::Format("pointer up {0}", Utilities::PointText(point))); }

void LiftingForkliftMiniGame::PointerDown(pv::Vec2 point) {
  pv::log::Info(pv::Format("pointer down {0}", Utilities::PointText(point)));
}

}  // namespace palvex

PV_REGISTER_COMPONENT(palvex::LiftingForkliftMiniGame, "LiftingForkliftMiniGame");
