/*
 * Drives four windows by one pattern: the view turns clicks into events, DoInitialize subscribes
 * the controller's handlers, DoDispose removes them by their stored ids, and the handlers leave
 * through window commands. The restart, victory and fake handlers wait for the hide before they
 * open the next screen, and check their own handle after a wait before using the controller again.
 * Where a handler changes the level or applies a reward, it does so before the hide starts.
 */
#include "ui/results/secondary_windows.h"

#include "platform/assets/registry.h"
#include "platform/engine/format.h"
#include "platform/engine/log.h"
#include "ui/screens/game_screen_window.h"
#include "ui/screens/main_screen_window.h"
#include "ui/windows/window_controllers_factory.h"

namespace palvex {

PV_REGISTER_COMPONENT(RestartWindowView, "RestartWindowView");
PV_REGISTER_COMPONENT(NoAdsWindowView, "NoAdsWindowView");
PV_REGISTER_COMPONENT(VictoryWindowView, "VictoryWindowView");
PV_REGISTER_COMPONENT(FakeWindowView, "FakeWindowView");
PALVEX_REGISTER_WINDOW(RestartWindowController);
PALVEX_REGISTER_WINDOW(NoAdsWindowController);
PALVEX_REGISTER_WINDOW(VictoryWindowController);
PALVEX_REGISTER_WINDOW(FakeWindowController);

// Both flags change together because a tappable view takes plain pointer clicks as well as button
// clicks. Without a group nothing changes, and input stays as it was.
void SetGroupInteractable(const pv::Handle<pv::canvas::CanvasGroup>& group, bool isInteractable) {
  if (!group) return;
  group->interactable = isInteractable;
  group->blocksRaycasts = isInteractable;
}

// Restart.

void RestartWindowView::Awake() {
  // OnTap raises this same event, so a tap beside the buttons restarts the level just as the
  // button does.
  listeners.Add(restartButton, [this] { RestartButtonListener.Raise(); });
  listeners.Add(continueButton, [this] { ContinueButtonListener.Raise(); });
}

void RestartWindowController::DoInitialize() {
  restart_ = WindowView()->RestartButtonListener.Subscribe([this] { OnRestartButtonListener(); });
  continue_ = WindowView()->ContinueButtonListener.Subscribe([this] { OnContinueButtonListener(); });
}

void RestartWindowController::DoDispose() {
  // The events are members of the view, so when it is already gone there is nothing left to
  // unsubscribe from.
  if (RestartWindowView* view = WindowView()) {
    view->RestartButtonListener.Unsubscribe(restart_);
    view->ContinueButtonListener.Unsubscribe(continue_);
  }
}

pv::Task<void> RestartWindowController::OnContinueButtonListener() {
  pv::Handle<RestartWindowController> self(this, lifetime());
  // Checked before anything changes, so after the notice the player still has both choices and the
  // level is untouched.
  if (!adsAvailableService_.IsRewardedAvailable(kPlacement)) {
    // The notice opens over this window, which stays open beneath it.
    co_await showModalWindowCommandProvider_.Create()->Execute<NoAdsWindowController>();
    co_return;
  }
  bool rewarded = co_await adsService_.ShowRewardedAwaitable(kPlacement);
  if (!self) co_return;
  // Either answer settles the level before the hide, so the game screen opens on a level already
  // continued or restarted.
  if (rewarded) {
    levelController_.ContinueLevel();
  } else {
    levelController_.RestartLevel();
  }
  co_await hideWindowCommandProvider_.Create()->Execute();
  if (!self) co_return;
  co_await showModalWindowCommandProvider_.Create()->Execute<GameScreenWindowController>();
}

pv::Task<void> RestartWindowController::OnRestartButtonListener() {
  pv::Handle<RestartWindowController> self(this, lifetime());
  // Needs no video, so the level restarts at once and just the change of windows is waited for.
  levelController_.RestartLevel();
  co_await hideWindowCommandProvider_.Create()->Execute();
  if (!self) co_return;
  co_await showModalWindowCommandProvider_.Create()->Execute<GameScreenWindowController>();
}

// No ads.

void NoAdsWindowController::DoInitialize() {
  // Closing goes through the modal hide command, the counterpart of the modal show that opens this
  // notice over the restart window.
  close_ = WindowView()->Close.Subscribe([this] { WindowViewOnClose(); });
}

void NoAdsWindowController::DoDispose() {
  if (NoAdsWindowView* view = WindowView()) view->Close.Unsubscribe(close_);
}

// Victory.

void VictoryWindowView::Awake() {
  listeners.Add(claimButton, [this] { ClaimButtonClick.Raise(); });
}

// A reward of 50 with a multiplier of 3 shows as "50" and "x3". Each label is optional and is
// skipped on its own.
void VictoryWindowView::SetWindowData(const VictoryWindowData& data) {
  if (rewardLabel) rewardLabel->SetText(pv::Format("{0}", data.Reward));
  if (multiplierLabel) multiplierLabel->SetText(pv::Format("x{0}", data.RewardMultiplier));
}

void VictoryWindowController::DoInitialize() {
  claim_ = WindowView()->ClaimButtonClick.Subscribe([this] { OnClaimButtonClick(); });
  window_ = WindowView()->WindowClick.Subscribe([this] { OnWindowClick(); });
}

void VictoryWindowController::DoDispose() {
  if (VictoryWindowView* view = WindowView()) {
    view->ClaimButtonClick.Unsubscribe(claim_);
    view->WindowClick.Unsubscribe(window_);
  }
}

pv::Task<void> VictoryWindowController::ShowWindow() {
  // The labels are filled on each showing and before the base class shows the window, so they
  // carry the model's present data.
  RequireView("ShowWindow").SetWindowData(victoryWindowModel_.WindowData);
  return BaseWindowController::ShowWindow();
}

pv::Task<void> VictoryWindowController::OnClaimButtonClick() {
  pv::Handle<VictoryWindowController> self(this, lifetime());
  // Input goes off before the video, so that further taps do not start a second claim. It is not
  // turned back on, because both answers lead out of the window.
  WindowView()->SetViewInteractable(false);
  bool rewarded = co_await adsService_.ShowRewardedAwaitable(kPlacement);
  if (!self) co_return;
  if (rewarded) {
    victoryWindowModel_.ApplyIncreasedReward();
  } else {
    // A video that gave nothing falls back to the plain reward instead of returning the player to
    // the choice.
    victoryWindowModel_.ApplyReward();
  }
  co_await hideWindowCommandProvider_.Create()->Execute();
  if (!self) co_return;
  co_await showWindowCommandProvider_.Create()->Execute<MainScreenWindowController>();
}

pv::Task<void> VictoryWindowController::OnWindowClick() {
  pv::Handle<VictoryWindowController> self(this, lifetime());
  // Turned off first, since the window remains while the hide is awaited and another tap would
  // apply the reward again.
  WindowView()->SetViewInteractable(false);
  victoryWindowModel_.ApplyReward();
  co_await hideWindowCommandProvider_.Create()->Execute();
  if (!self) co_return;
  co_await showWindowCommandProvider_.Create()->Execute<MainScreenWindowController>();
}

// Fake level.

void FakeWindowController::DoInitialize() {
  claim_ = WindowView()->ClaimButtonClick.Subscribe([this] { OnClaimButtonClick(); });
  window_ = WindowView()->WindowClick.Subscribe([this] { OnWindowClick(); });
}

void FakeWindowController::DoDispose() {
  if (FakeWindowView* view = WindowView()) {
    view->ClaimButtonClick.Unsubscribe(claim_);
    view->WindowClick.Unsubscribe(window_);
  }
}

pv::Task<void> FakeWindowController::ShowWindow() {
  IMiniGame* game = levelController_.ActiveMiniGame();
  // There may be no active game, or a game without a result; the log then reports 0 items. Nothing
  // else here depends on the result.
  const MiniGameResult* result = game ? game->Result() : nullptr;
  pv::log::Info(pv::Format("FakeWindowController: collected items {0}", result ? result->CollectedItems : 0));
  return BaseWindowController::ShowWindow();
}

pv::Task<void> FakeWindowController::OnWindowClick() {
  pv::Handle<FakeWindowController> self(this, lifetime());
  WindowView()->SetViewInteractable(false);
  co_await hideWindowCommandProvider_.Create()->Execute();
  if (!self) co_return;
  co_await showWindowCommandProvider_.Create()->Execute<MainScreenWindowController>();
}

pv::Task<void> FakeWindowController::OnClaimButtonClick() {
  pv::Handle<FakeWindowController> self(this, lifetime());
  WindowView()->SetViewInteractable(false);
  // The answer is dropped, so the wait serves just to hold back the hide until the video call has
  // ended.
  co_await adsService_.ShowRewardedAwaitable(kPlacement);
  if (!self) co_return;
  co_await hideWindowCommandProvider_.Create()->Execute();
  if (!self) co_return;
  co_await showWindowCommandProvider_.Create()->Execute<MainScreenWindowController>();
}

}  // namespace palvex
