// The win window: pays the level's coins, plainly or multiplied after a rewarded video.
// Each showing hides the plain exit (`button`) and shows it after ShowNoThanksButtonDelay seconds
// of real time (or at once after a rewarded video that gave nothing); `claimButton` asks for the
// rewarded video "victory_x3". The plain exit asks for the interstitial "win_screen" from the win
// of level 2 on; both exits end on the main screen, which starts the next level. The offer is
// reported shown, accepted and skipped under the popup name "victory_x3". While the video plays the
// window is put away (ui/results/rewarded_over_window.h).
// Depends on the window system, the main screen, ads, analytics and the profile.
#pragma once

#include <string>

#include "game/levels/level_controller.h"
#include "persistence/level_reward.h"
#include "persistence/user_profile_controller.h"
#include "platform/canvas/text_label.h"
#include "platform/tasks/cancellation.h"
#include "services/ads/ads_service.h"
#include "services/analytics/palvex_analytics.h"
#include "ui/results/base_mini_game_window_view.h"
#include "ui/windows/window_commands.h"
#include "ui/windows/window_controller.h"

namespace palvex {

class WinMiniGameWindowView : public BaseMiniGameWindowView {
 public:
  pv::Handle<pv::canvas::Button> claimButton;
  pv::Handle<pv::canvas::TextLabel> moneyEarned;
  pv::Handle<pv::SceneObject> multiplier;
  pv::Event<> ClaimButtonClick;

  // "+ {0}".
  void ShowMoney(int value);
  // The first text label on `multiplier` or below it.
  void UpdateMultiplierText(const std::string& text);

  void VisitFields(pv::assets::FieldReader& f) {
    BaseMiniGameWindowView::VisitFields(f);
    f("claimButton", claimButton)("moneyEarned", moneyEarned)("multiplier", multiplier);
  }

 protected:
  void Awake() override;

 private:
  void ClaimButtonListener() {
    if (IsInteractable) ClaimButtonClick.Raise();
  }
};

class WinMiniGameWindowController : public BaseWindowController<WinMiniGameWindowView> {
 public:
  static constexpr const char* kOffer = "victory_x3";

  using Inject = pv::di::Ctor<HideWindowCommandProvider&, ShowWindowCommandProvider&, LevelController&, const LevelReward&,
                              AdsService&, UserProfileController&, PalvexAnalytics&>;
  WinMiniGameWindowController(HideWindowCommandProvider& hideWindowCommandProvider,
                              ShowWindowCommandProvider& showWindowCommandProvider, LevelController& levelController,
                              const LevelReward& levelReward, AdsService& adsService, UserProfileController& profile,
                              PalvexAnalytics& analytics)
      : hideWindowCommandProvider_(hideWindowCommandProvider),
        showWindowCommandProvider_(showWindowCommandProvider),
        levelController_(levelController),
        levelReward_(levelReward),
        adsService_(adsService),
        profile_(profile),
        analytics_(analytics) {}

  pv::Task<void> ShowWindow() override;

 protected:
  void DoInitialize() override;
  void DoDispose() override;

 private:
  pv::Task<void> OnClaimButtonClick();
  pv::Task<void> OnMainButtonClick();
  pv::Task<void> DelayedShowButton();
  pv::Task<void> ShowMainScreen();

  HideWindowCommandProvider& hideWindowCommandProvider_;
  ShowWindowCommandProvider& showWindowCommandProvider_;
  [[maybe_unused]] LevelController& levelController_;
  const LevelReward& levelReward_;
  AdsService& adsService_;
  UserProfileController& profile_;
  PalvexAnalytics& analytics_;
  pv::CancellationToken token_;
  pv::ConnectionId mainButtonClick_ = 0;
  pv::ConnectionId claimButtonClick_ = 0;
};

}  // namespace palvex
