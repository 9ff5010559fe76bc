// The secondary windows, which the level flow never opens; each view takes a tap anywhere on it.
//   Restart  (RestartWindowController): restart the level, or continue it through the rewarded
//            video "restart_screen" (a video that gave nothing restarts); without a video at hand
//            the no-ads notice opens over it. Blocks input through its canvas group.
//   No-ads   (NoAdsWindowController): a notice closed by a tap anywhere.
//   Victory  (VictoryWindowController, VictoryWindowModel): a reward and its multiplier, claimed
//            plainly by a tap or multiplied through "victory_screen"; then the main screen.
//   Fake     (FakeWindowController): the fake level's end, a tap (or its claim control through
//            "victory_screen", whose answer is ignored) goes to the main screen; never blocks input.
// Depends on the window system, the screens, ads, the level controller, the profile model.
#pragma once

#include "game/levels/level_controller.h"
#include "persistence/base_user_profile_model.h"
#include "persistence/level_reward.h"
#include "platform/canvas/canvas_group.h"
#include "platform/canvas/text_label.h"
#include "platform/engine/pointer_events.h"
#include "services/ads/ads_available_service.h"
#include "services/ads/ads_service.h"
#include "ui/results/button_listeners.h"
#include "ui/windows/window_commands.h"
#include "ui/windows/window_controller.h"

namespace palvex {

// A view that raises `tapped` for a click anywhere on it that no button of it took.
class TappableWindowView : public BaseAnimatedWindowView, public pv::IPointerClickReceiver {
 public:
  void OnPointerClick(pv::PointerEvent&) override { OnTap(); }

 protected:
  virtual void OnTap() = 0;
  void OnDestroy() override { listeners.Clear(); }
  ButtonListeners listeners;
};

// Sets interactable and blocksRaycasts of the group (in place of the view's own flag).
void SetGroupInteractable(const pv::Handle<pv::canvas::CanvasGroup>& group, bool isInteractable);

class RestartWindowModel {};

class RestartWindowView : public TappableWindowView {
 public:
  pv::Handle<pv::canvas::TextLabel> header;
  pv::Handle<pv::canvas::TextLabel> tapToRestartLabel;
  pv::Handle<pv::canvas::Button> restartButton;
  pv::Handle<pv::canvas::Button> continueButton;
  pv::Handle<pv::canvas::CanvasGroup> rootCanvasGroup;
  pv::Event<> RestartButtonListener;
  pv::Event<> ContinueButtonListener;

  void SetViewInteractable(bool isInteractable) override { SetGroupInteractable(rootCanvasGroup, isInteractable); }

  void VisitFields(pv::assets::FieldReader& f) {
    f("header", header)("tapToRestartLabel", tapToRestartLabel)("restartButton", restartButton);
    f("continueButton", continueButton)("rootCanvasGroup", rootCanvasGroup);
  }

 protected:
  void Awake() override;
  void OnTap() override { RestartButtonListener.Raise(); }
};

class RestartWindowController : public BaseWindowController<RestartWindowView> {
 public:
  static constexpr const char* kPlacement = "restart_screen";
  using Inject = pv::di::Ctor<RestartWindowModel&, AdsService&, LevelController&, HideWindowCommandProvider&,
                              ShowModalWindowCommandProvider&, AdsAvailableService&>;
  RestartWindowController(RestartWindowModel& restartWindowModel, AdsService& adsService, LevelController& levelController,
                          HideWindowCommandProvider& hideWindowCommandProvider,
                          ShowModalWindowCommandProvider& showModalWindowCommandProvider,
                          AdsAvailableService& adsAvailableService)
      : restartWindowModel_(restartWindowModel),
        adsService_(adsService),
        levelController_(levelController),
        hideWindowCommandProvider_(hideWindowCommandProvider),
        showModalWindowCommandProvider_(showModalWindowCommandProvider),
        adsAvailableService_(adsAvailableService) {}

 protected:
  void DoInitialize() override;
  void DoDispose() override;

 private:
  pv::Task<void> OnRestartButtonListener();
  pv::Task<void> OnContinueButtonListener();

  [[maybe_unused]] RestartWindowModel& restartWindowModel_;
  AdsService& adsService_;
  LevelController& levelController_;
  HideWindowCommandProvider& hideWindowCommandProvider_;
  ShowModalWindowCommandProvider& showModalWindowCommandProvider_;
  AdsAvailableService& adsAvailableService_;
  pv::ConnectionId restart_ = 0;
  pv::ConnectionId continue_ = 0;
};

class NoAdsWindowView : public BaseWindowView, public pv::IPointerClickReceiver {
 public:
  pv::Event<> Close;
  void OnPointerClick(pv::PointerEvent&) override { Close.Raise(); }
};

class NoAdsWindowController : public BaseWindowController<NoAdsWindowView> {
 public:
  using Inject = pv::di::Ctor<HideModalWindowCommandProvider&>;
  explicit NoAdsWindowController(HideModalWindowCommandProvider& hideModalWindowCommandProvider)
      : hideModalWindowCommandProvider_(hideModalWindowCommandProvider) {}

 protected:
  void DoInitialize() override;
  void DoDispose() override;

 private:
  void WindowViewOnClose() { hideModalWindowCommandProvider_.Create()->Execute(); }
  HideModalWindowCommandProvider& hideModalWindowCommandProvider_;
  pv::ConnectionId close_ = 0;
};

struct VictoryWindowData {
  int Reward = 0;
  int RewardMultiplier = 0;
};

// Holds what the victory window would pay; this game pays nothing through it.
class VictoryWindowModel {
 public:
  using Inject = pv::di::Ctor<const LevelReward&, BaseUserProfileModel&>;
  VictoryWindowModel(const LevelReward& levelReward, BaseUserProfileModel& userProfileModel)
      : levelReward_(levelReward), userProfileModel_(userProfileModel) {}

  VictoryWindowData WindowData;
  void ApplyReward() {}
  void ApplyIncreasedReward() {}

 private:
  [[maybe_unused]] const LevelReward& levelReward_;
  [[maybe_unused]] BaseUserProfileModel& userProfileModel_;
};

class VictoryWindowView : public TappableWindowView {
 public:
  pv::Handle<pv::canvas::TextLabel> multiplierLabel;
  pv::Handle<pv::canvas::TextLabel> rewardLabel;
  pv::Handle<pv::canvas::Button> claimButton;
  pv::Handle<pv::canvas::CanvasGroup> rootCanvasGroup;
  pv::Event<> ClaimButtonClick;
  pv::Event<> WindowClick;

  void SetViewInteractable(bool isInteractable) override { SetGroupInteractable(rootCanvasGroup, isInteractable); }
  // "{0}" with the reward, "x{0}" with the multiplier.
  void SetWindowData(const VictoryWindowData& data);

  void VisitFields(pv::assets::FieldReader& f) {
    f("multiplierLabel", multiplierLabel)("rewardLabel", rewardLabel)("claimButton", claimButton);
    f("rootCanvasGroup", rootCanvasGroup);
  }

 protected:
  void Awake() override;
  void OnTap() override { WindowClick.Raise(); }
};

class VictoryWindowController : public BaseWindowController<VictoryWindowView> {
 public:
  static constexpr const char* kPlacement = "victory_screen";
  using Inject = pv::di::Ctor<VictoryWindowModel&, AdsService&, HideWindowCommandProvider&, ShowWindowCommandProvider&>;
  VictoryWindowController(VictoryWindowModel& victoryWindowModel, AdsService& adsService,
                          HideWindowCommandProvider& hideWindowCommandProvider,
                          ShowWindowCommandProvider& showWindowCommandProvider)
      : victoryWindowModel_(victoryWindowModel),
        adsService_(adsService),
        hideWindowCommandProvider_(hideWindowCommandProvider),
        showWindowCommandProvider_(showWindowCommandProvider) {}

  pv::Task<void> ShowWindow() override;

 protected:
  void DoInitialize() override;
  void DoDispose() override;

 private:
  pv::Task<void> OnClaimButtonClick();
  pv::Task<void> OnWindowClick();

  VictoryWindowModel& victoryWindowModel_;
  AdsService& adsService_;
  HideWindowCommandProvider& hideWindowCommandProvider_;
  ShowWindowCommandProvider& showWindowCommandProvider_;
  pv::ConnectionId claim_ = 0;
  pv::ConnectionId window_ = 0;
};

class FakeWindowView : public TappableWindowView {
 public:
  pv::Event<> ClaimButtonClick;
  pv::Event<> WindowClick;

  // A control of the layout may be wired to it; the view wires none itself.
  void OnClaimButtonListener() { ClaimButtonClick.Raise(); }
  // The fake view never blocks input.
  void SetViewInteractable(bool) override {}
  void SetWindowData(const VictoryWindowData&) {}

 protected:
  void OnTap() override { WindowClick.Raise(); }
};

class FakeWindowController : public BaseWindowController<FakeWindowView> {
 public:
  static constexpr const char* kPlacement = "victory_screen";
  using Inject = pv::di::Ctor<AdsService&, HideWindowCommandProvider&, ShowWindowCommandProvider&, LevelController&>;
  FakeWindowController(AdsService& adsService, HideWindowCommandProvider& hideWindowCommandProvider,
                       ShowWindowCommandProvider& showWindowCommandProvider, LevelController& levelController)
      : adsService_(adsService),
        hideWindowCommandProvider_(hideWindowCommandProvider),
        showWindowCommandProvider_(showWindowCommandProvider),
        levelController_(levelController) {}

  pv::Task<void> ShowWindow() override;

 protected:
  void DoInitialize() override;
  void DoDispose() override;

 private:
  pv::Task<void> OnClaimButtonClick();
  pv::Task<void> OnWindowClick();

  AdsService& adsService_;
  HideWindowCommandProvider& hideWindowCommandProvider_;
  ShowWindowCommandProvider& showWindowCommandProvider_;
  LevelController& levelController_;
  pv::ConnectionId claim_ = 0;
  pv::ConnectionId window_ = 0;
};

}  // namespace palvex
