/*
 * Runs the win window from its showing to one of two exits. The view's click events start
 * coroutines that turn input off before they wait and afterwards check, through a lifetime handle,
 * that the controller still exists. Either exit applies its reward before leaving, while a video
 * that paid nothing hands the window back for another choice.
 */
#include "ui/results/win_window.h"

#include <cmath>

#include "core/cancellation_source_root.h"
#include "platform/assets/registry.h"
#include "platform/engine/format.h"
#include "platform/engine/scene_object.h"
#include "platform/tasks/waits.h"
#include "ui/results/leave_to_main_screen.h"
#include "ui/results/rewarded_over_window.h"
#include "ui/windows/window_controllers_factory.h"

namespace palvex {

PV_REGISTER_COMPONENT(WinMiniGameWindowView, "WinMiniGameWindowView");
PALVEX_REGISTER_WINDOW(WinMiniGameWindowController);

void WinMiniGameWindowView::Awake() {
  BaseMiniGameWindowView::Awake();
  listeners.Add(claimButton, [this] { ClaimButtonListener(); });
}

void WinMiniGameWindowView::ShowMoney(int value) {
  if (moneyEarned) moneyEarned->SetText(pv::Format("+ {0}", value));
}

void WinMiniGameWindowView::UpdateMultiplierText(const std::string& text) {
  if (!multiplier) return;
  if (auto* label = multiplier->GetComponentInChildren<pv::canvas::TextLabel>(true)) label->SetText(text);
}

void WinMiniGameWindowController::DoInitialize() {
  token_ = CancellationSourceRoot::Token();
  mainButtonClick_ = WindowView()->MainButtonClick.Subscribe([this] { OnMainButtonClick(); });
  claimButtonClick_ = WindowView()->ClaimButtonClick.Subscribe([this] { OnClaimButtonClick(); });
  WindowView()->UpdateMultiplierText(pv::Format("X{0}", levelReward_.Multiplier));
}

void WinMiniGameWindowController::DoDispose() {
  // The view may already be gone at disposal; there is then nothing to unsubscribe from.
  if (WinMiniGameWindowView* view = WindowView()) {
    view->MainButtonClick.Unsubscribe(mainButtonClick_);
    view->ClaimButtonClick.Unsubscribe(claimButtonClick_);
  }
}

pv::Task<void> WinMiniGameWindowController::ShowWindow() {
  WinMiniGameWindowView& view = RequireView("ShowWindow");
  view.ChangeMainButtonActivity(false);
  view.ShowMoney(profile_.MoneyPerLevel());
  // Not awaited, so the countdown runs beside the show instead of holding it up.
  DelayedShowButton();
  analytics_.TrackShowAdOffer(kOffer);
  return BaseWindowController::ShowWindow();
}

pv::Task<void> WinMiniGameWindowController::DelayedShowButton() {
  pv::Handle<WinMiniGameWindowController> self(this, lifetime());
  // Seconds become whole milliseconds, 1.5 giving 1500; rounding keeps a product just under a
  // whole number from losing one.
  co_await pv::Delay(int(std::lround(levelReward_.ShowNoThanksButtonDelay * 1000)), token_);
  if (self && self->WindowView()) self->WindowView()->ChangeMainButtonActivity(true);
}

pv::Task<void> WinMiniGameWindowController::OnClaimButtonClick() {
  pv::Handle<WinMiniGameWindowController> self(this, lifetime());
  analytics_.TrackAcceptAdOffer(kOffer);
  WindowView()->SetViewInteractable(false);
  bool rewarded = co_await ShowRewardedOverWindow(adsService_, kOffer, *WindowView());
  // The wait may outlast the controller or its view, so both are checked before any member is
  // used.
  if (!self || !WindowView()) co_return;
  if (rewarded) {
    profile_.ApplyIncreasedReward();
    ShowMainScreen();
  } else {
    analytics_.TrackShowAdOffer(kOffer);
    // Set while the window may still be put away, so the plain exit is there when it returns,
    // without the delay.
    WindowView()->ChangeMainButtonActivity(true);
    co_await BringBackAfterVideo(*WindowView());
    if (!self || !WindowView()) co_return;
    // Input comes back last, once the window's show has ended.
    WindowView()->SetViewInteractable(true);
  }
}

pv::Task<void> WinMiniGameWindowController::OnMainButtonClick() {
  pv::Handle<WinMiniGameWindowController> self(this, lifetime());
  WindowView()->SetViewInteractable(false);
  analytics_.TrackSkipAdOffer(kOffer);
  // The level was raised when the win was reported, so this is the win of level 2 on.
  if (profile_.Level() > 2) {
    co_await adsService_.ShowInterstitialAwaitable("win_screen");
    // The view is not checked here: the reward is still paid without it, and ShowMainScreen copes
    // with a missing view.
    if (!self) co_return;
  }
  profile_.ApplyReward();
  ShowMainScreen();
}

pv::Task<void> WinMiniGameWindowController::ShowMainScreen() {
  if (WinMiniGameWindowView* view = WindowView()) view->SetViewInteractable(false);
  return LeaveToMainScreen(hideWindowCommandProvider_, showWindowCommandProvider_);
}

}  // namespace palvex
