/*
 * Runs the fail screen as a view that swaps panels and counts down, and a controller that decides
 * where each outcome leads. ShowWindow resets the view and starts two independent waits: the
 * countdown and the late no-thanks button. The countdown's end or a button event then picks the
 * outcome, and both button paths stop the countdown and block input before waiting for an ad. The
 * controller's coroutines check a handle to it before using it after a wait, since it or its view
 * may be gone by then.
 */
#include "ui/results/fail_window.h"

#include <cmath>

#include "core/cancellation_source_root.h"
#include "platform/assets/registry.h"
#include "platform/canvas/canvas_tweens.h"
#include "platform/engine/scene_object.h"
#include "platform/tasks/waits.h"
#include "ui/screens/game_screen_window.h"
#include "ui/results/leave_to_main_screen.h"
#include "ui/results/rewarded_over_window.h"
#include "ui/windows/window_controllers_factory.h"

namespace palvex {

PV_REGISTER_COMPONENT(FailMiniGameWindowView, "FailMiniGameWindowView");
PALVEX_REGISTER_WINDOW(FailMiniGameWindowController);

void FailMiniGameWindowView::Awake() {
  BaseMiniGameWindowView::Awake();
  listeners.Add(continueButton, [this] { ContinueButtonListener(); });
  // Ends in the same MainButtonClick event as the main button, so the controller treats both as
  // leaving.
  listeners.Add(noThanksButton, [this] { OnNextButtonListener(); });
}

void FailMiniGameWindowView::StartTimer(float time, std::function<void()> onComplete) {
  tech_art::SetActive(noThanksButton, false);
  // Without a timer image there is no countdown, and onComplete is never called.
  if (!continueButtonTimer) return;
  continueButtonTimer->SetFillAmount(1);
  timerTween = pv::canvas::FillAmount(*continueButtonTimer, 0, time).WhenComplete(std::move(onComplete));
}

void FailMiniGameWindowView::StopTimer() {
  if (!timerTween) return;
  timerTween.Kill();
  timerTween = {};
}

void FailMiniGameWindowView::ChangeContinueButtonActivity(bool status) {
  tech_art::SetActive(continueButton, status);
  tech_art::SetActive(continueButtonTimer, status);
}

void FailMiniGameWindowView::ShowSecondChance() {
  if (secondChanceView) secondChanceView->SetActive(true);
  if (LevelFailView) LevelFailView->SetActive(false);
}

void FailMiniGameWindowView::ShowLevelFail() {
  if (secondChanceView) secondChanceView->SetActive(false);
  if (LevelFailView) LevelFailView->SetActive(true);
}

void FailMiniGameWindowView::HideBothView() {
  if (secondChanceView) secondChanceView->SetActive(false);
  if (LevelFailView) LevelFailView->SetActive(false);
}

void FailMiniGameWindowController::DoInitialize() {
  token_ = CancellationSourceRoot::Token();
  mainButtonClick_ = WindowView()->MainButtonClick.Subscribe([this] { OnMainButtonClick(); });
  continueButtonClick_ = WindowView()->ContinueButtonClick.Subscribe([this] { OnContinueButtonClick(); });
}

void FailMiniGameWindowController::DoDispose() {
  if (FailMiniGameWindowView* view = WindowView()) {
    view->MainButtonClick.Unsubscribe(mainButtonClick_);
    view->ContinueButtonClick.Unsubscribe(continueButtonClick_);
  }
}

pv::Task<void> FailMiniGameWindowController::ShowWindow() {
  FailMiniGameWindowView& view = RequireView("ShowWindow");
  view.ChangeContinueButtonActivity(true);
  view.ChangeMainButtonActivity(false);
  // Not awaited, so the delay runs beside the show animation instead of holding it up.
  DelayedShowNoThanksButton();
  view.ShowSecondChance();
  // The view holds the tween, so the callback goes through a handle and does nothing if the
  // controller has gone first.
  view.StartTimer(levelReward_.FailScreenTimer, [self = pv::Handle<FailMiniGameWindowController>(this, lifetime())] {
    if (self) self->OnTimerExpired();
  });
  // Cleared on each showing, so an offer accepted last time does not hide a skip this time.
  acceptOffer_ = false;
  analytics_.TrackShowAdOffer(kOffer);
  return BaseWindowController::ShowWindow();
}

pv::Task<void> FailMiniGameWindowController::DelayedShowNoThanksButton() {
  pv::Handle<FailMiniGameWindowController> self(this, lifetime());
  // Seconds become whole milliseconds, rounded to the nearest: 1.5 gives 1500.
  co_await pv::Delay(int(std::lround(levelReward_.ShowNoThanksButtonDelay * 1000)), token_);
  if (self && self->WindowView()) self->WindowView()->ShowNoThanksButton();
}

// Leaves acceptOffer_ as it is, so leaving after the countdown runs out is still reported as a
// skipped offer.
void FailMiniGameWindowController::OnTimerExpired() {
  FailMiniGameWindowView* view = WindowView();
  if (!view) return;
  view->ShowLevelFail();
  view->ChangeMainButtonActivity(true);
  view->ChangeContinueButtonActivity(false);
}

pv::Task<void> FailMiniGameWindowController::HideWindow() { return HideWindowAsync(); }

pv::Task<void> FailMiniGameWindowController::HideWindowAsync() {
  pv::Handle<FailMiniGameWindowController> self(this, lifetime());
  co_await BaseWindowController::HideWindow();
  if (self && self->WindowView()) self->WindowView()->HideBothView();
}

pv::Task<void> FailMiniGameWindowController::OnContinueButtonClick() {
  pv::Handle<FailMiniGameWindowController> self(this, lifetime());
  // Stays true when the video gives nothing, so leaving afterwards is not reported as a skip as
  // well.
  acceptOffer_ = true;
  analytics_.TrackAcceptAdOffer(kOffer);
  WindowView()->SetViewInteractable(false);
  // A countdown left running could expire during the video and turn the view to its level-failed
  // state.
  WindowView()->StopTimer();
  bool revived = co_await ShowRewardedOverWindow(adsService_, kOffer, *WindowView());
  if (!self || !WindowView()) co_return;
  if (revived) {
    levelController_.ContinueLevel();
    // The hide is not awaited, so the game screen is requested without waiting for it to finish.
    hideWindowCommandProvider_.Create()->Execute();
    co_await showWindowCommandProvider_.Create()->Execute<GameScreenWindowController>();
  } else {
    // The panels switch before the window is brought back, so the second chance does not reappear;
    // presses count again only once it is back.
    WindowView()->ShowLevelFail();
    WindowView()->ChangeMainButtonActivity(true);
    WindowView()->ChangeContinueButtonActivity(false);
    co_await BringBackAfterVideo(*WindowView());
    if (!self || !WindowView()) co_return;
    WindowView()->SetViewInteractable(true);
  }
}

pv::Task<void> FailMiniGameWindowController::OnMainButtonClick() {
  pv::Handle<FailMiniGameWindowController> self(this, lifetime());
  // The no-thanks button can be pressed while the countdown still runs, and its expiry would
  // change the panels while the window is leaving.
  WindowView()->StopTimer();
  WindowView()->SetViewInteractable(false);
  if (!acceptOffer_) analytics_.TrackSkipAdOffer(kOffer);
  // A loss leaves the level as it was: this is the loss of level 2 on.
  if (profile_.Level() > 1) {
    co_await adsService_.ShowInterstitialAwaitable("fail_screen");
    if (!self || !WindowView()) co_return;
  }
  co_await LeaveToMainScreen(hideWindowCommandProvider_, showWindowCommandProvider_);
}

}  // namespace palvex
