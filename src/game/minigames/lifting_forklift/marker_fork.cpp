/*
 * Runs the marker's sweep as a small state machine driven by press, release and the frame update.
 * While a selection is open, Update turns the height into a zone and a colour; in the tutorial it
 * also pauses the tween at green. A sweep paused by an early release stays open, so the next press
 * resumes it and does not restart it.
 */
#include "game/minigames/lifting_forklift/marker_fork.h"

#include <stdexcept>

#include "platform/assets/registry.h"
#include "platform/tween/transform_tweens.h"

namespace palvex {

namespace {

void Show(const pv::Handle<pv::SceneObject>& view, bool shown) {
  if (view) view->SetActive(shown);
}

ViewType ViewOf(LiftingResult result) {
  switch (result) {
    case LiftingResult::Ideal: return ViewType::Green;
    case LiftingResult::Satisfied: return ViewType::Yellow;
    // Too low and too high share red.
    default: return ViewType::Red;
  }
}

}  // namespace

void MarkerFork::Init(pv::di::SignalBus& signalBus, const LiftingForkliftSettings& settings) {
  signalBus_ = signalBus.handle();
  settings_ = &settings;
}

void MarkerFork::OnEnable() {
  if (!signalBus_) return;
  onNeedShowTutorials_ = signalBus_->Subscribe<NeedShowTutorialsSignal>(
      [this](const NeedShowTutorialsSignal& signal) { isInTutorial_ = signal.IsEnabled; });
}

void MarkerFork::OnDisable() {
  if (signalBus_) signalBus_->Unsubscribe(onNeedShowTutorials_);
}

pv::Transform& MarkerFork::CurrTransform() const {
  if (!currTransform) throw std::logic_error("MarkerFork: the field 'currTransform' is not set");
  return currTransform->transform();
}

void MarkerFork::Update() {
  if (!isInHeightSelection_) return;
  // The zone must be refreshed before the green check: currentState_ starts as Ideal, and a stale
  // value would stop a tutorial sweep at the bottom.
  VisualizeForkZoneState();
  CheckIsInGreenZone();
}

void MarkerFork::VisualizeForkZoneState() {
  if (!currentCargo_) return;
  LiftingResult result = currentCargo_->PredicateNextBehaviour(Height());
  if (result == currentState_) return;
  SetView(ViewOf(result));
  currentState_ = result;
}

void MarkerFork::CheckIsInGreenZone() {
  if (!isInTutorial_ || currentState_ != LiftingResult::Ideal) return;
  forkLeveringTween_.Pause();
  signalBus_->Fire(ForkInGreenZoneSignal{});
  // Clearing the flag makes the stop happen once and lets the next release choose a height.
  isInTutorial_ = false;
}

void MarkerFork::SetView(ViewType type) {
  Show(greenView, type == ViewType::Green);
  Show(yellowView, type == ViewType::Yellow);
  Show(redView, type == ViewType::Red);
}

void MarkerFork::StartSelection(FallenCargo& target) {
  // The resumed sweep keeps its box and height; `target` is not read here.
  if (tutorialCancelled_) {
    forkLeveringTween_.Resume();
    tutorialCancelled_ = false;
    return;
  }
  isInHeightSelection_ = true;
  SetView(ViewType::Red);
  currentCargo_ = pv::HandleOf(target);
  pv::Transform& marker = CurrTransform();
  marker.SetLocalPosition(settings_->MinForkPosition());
  // Loops without end, reversing each time: at the default selectionSpeed of 1, up and back takes
  // 2 seconds.
  forkLeveringTween_ = pv::tween::LocalPosition(marker, settings_->MaxForkPosition(), settings_->SelectionSpeed())
                           .Looped(-1, pv::tween::LoopMode::Yoyo);
}

bool MarkerFork::StopSelection() {
  // A release with no sweep running (or paused by the tutorial) chooses nothing and pauses nothing.
  if (!isInHeightSelection_ || tutorialCancelled_) return false;
  if (isInTutorial_) {
    forkLeveringTween_.Pause();
    signalBus_->Fire(FirstTutorialEnableSignal{});
    tutorialCancelled_ = true;
    return false;
  }
  signalBus_->Fire(SetControlsEnabledSignal{false});
  isInHeightSelection_ = false;
  // Killing the tween leaves the marker in place, so Height() still gives the chosen value.
  forkLeveringTween_.Kill();
  SetView(ViewType::None);
  return true;
}

}  // namespace palvex

PV_REGISTER_COMPONENT(palvex::MarkerFork, "MarkerFork");
