// The fail window: offers a revive through the rewarded video "revive" while a countdown runs.
// Each showing opens on the second chance (`continueButton` with its timer ring counting down,
// `noThanksButton` shown after ShowNoThanksButtonDelay seconds of real time). A paid revive
// continues the level and returns to the game screen; the countdown running out, or a rewarded
// video that gave nothing, turns to the level-failed state, whose `button` (like `noThanksButton`)
// leaves to the main screen, which starts the same level again, after the interstitial
// "fail_screen" from level 2 on. The offer is reported under the popup name "revive".
// While a rewarded video plays over it the window is put away (ui/results/rewarded_over_window.h):
// a paid revive goes straight back to the game, a video that gave nothing brings the window back
// in its level-failed state. Both views are cleared only once a
// hide has played, so the panel never animates out empty.
// Depends on the window system, the main and game screens, ads, analytics, the level controller,
// the profile and the tweens.
#pragma once

#include <functional>

#include "game/levels/level_controller.h"
#include "persistence/level_reward.h"
#include "persistence/user_profile_controller.h"
#include "platform/canvas/image.h"
#include "platform/tasks/cancellation.h"
#include "platform/tween/tween.h"
#include "services/ads/ads_service.h"
#include "services/analytics/palvex_analytics.h"
#include "ui/results/base_mini_game_window_view.h"
#include "ui/windows/window_commands.h"
#include "ui/windows/window_controller.h"

namespace palvex {

class FailMiniGameWindowView : public BaseMiniGameWindowView {
 public:
  pv::Handle<pv::SceneObject> secondChanceView;
  pv::Handle<pv::SceneObject> LevelFailView;
  pv::Handle<pv::canvas::Button> noThanksButton;
  pv::Handle<pv::canvas::Button> continueButton;
  pv::Handle<pv::canvas::Image> continueButtonTimer;
  pv::Event<> ContinueButtonClick;

  // Hides `noThanksButton`, fills the timer and empties it over `time` seconds, then `onComplete`.
  void StartTimer(float time, std::function<void()> onComplete);
  // Stops the countdown where it is; its completion never runs.
  void StopTimer();
  void ShowNoThanksButton() { tech_art::SetActive(noThanksButton, true); }
  void ChangeContinueButtonActivity(bool status);
  void ShowSecondChance();
  void ShowLevelFail();
  void HideBothView();
  bool timerRunning() const { return timerTween.running(); }

  void VisitFields(pv::assets::FieldReader& f) {
    BaseMiniGameWindowView::VisitFields(f);
    f("secondChanceView", secondChanceView)("LevelFailView", LevelFailView)("noThanksButton", noThanksButton);
    f("continueButton", continueButton)("continueButtonTimer", continueButtonTimer);
  }

 protected:
  void Awake() override;

 private:
  void ContinueButtonListener() {
    if (IsInteractable) ContinueButtonClick.Raise();
  }
  pv::tween::Tween timerTween;
};

class FailMiniGameWindowController : public BaseWindowController<FailMiniGameWindowView> {
 public:
  static constexpr const char* kOffer = "revive";

  using Inject = pv::di::Ctor<HideWindowCommandProvider&, ShowWindowCommandProvider&, LevelController&, const LevelReward&,
                              AdsService&, PalvexAnalytics&, UserProfileController&>;
  FailMiniGameWindowController(HideWindowCommandProvider& hideWindowCommandProvider,
                               ShowWindowCommandProvider& showWindowCommandProvider, LevelController& levelController,
                               const LevelReward& levelReward, AdsService& adsService, PalvexAnalytics& analytics,
                               UserProfileController& profile)
      : hideWindowCommandProvider_(hideWindowCommandProvider),
        showWindowCommandProvider_(showWindowCommandProvider),
        levelController_(levelController),
        levelReward_(levelReward),
        adsService_(adsService),
        analytics_(analytics),
        profile_(profile) {}

  pv::Task<void> ShowWindow() override;
  // The base hide, then both views cleared.
  pv::Task<void> HideWindow() override;

 protected:
  void DoInitialize() override;
  void DoDispose() override;

 private:
  pv::Task<void> HideWindowAsync();
  pv::Task<void> OnContinueButtonClick();
  pv::Task<void> OnMainButtonClick();
  pv::Task<void> DelayedShowNoThanksButton();
  void OnTimerExpired();

  HideWindowCommandProvider& hideWindowCommandProvider_;
  ShowWindowCommandProvider& showWindowCommandProvider_;
  LevelController& levelController_;
  const LevelReward& levelReward_;
  AdsService& adsService_;
  PalvexAnalytics& analytics_;
  UserProfileController& profile_;
  pv::CancellationToken token_;
  bool acceptOffer_ = false;
  pv::ConnectionId mainButtonClick_ = 0;
  pv::ConnectionId continueButtonClick_ = 0;
};

}  // namespace palvex
