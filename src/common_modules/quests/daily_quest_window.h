// DailyQuestWindow: the daily-quest screen: one row per active quest, the countdown to the next
// set (updated every frame while open) and the extra reward of the set. The back button hides it
// and returns the rows to their pool. RefreshQuests asks the daily-quest service to draw a new set;
// nothing in the module raises it (the reset button does nothing).
// Editor-set fields: "Animator", "Root" (BaseWindow), "_tasksRect", "_backButton",
// "_missionsResetButton", "_timerLabel", "_extraRewardContainer", "_currentMoneyIcon".
// Depends on base_window.h, daily_quest_item.h, extra_reward_container.h, game/levels.
#pragma once

#include <vector>

#include "common_modules/quests/base_window.h"
#include "common_modules/quests/daily_quest_item.h"
#include "common_modules/quests/extra_reward_container.h"
#include "shared/engine_events_broadcaster.h"
#include "platform/canvas/scroll_view.h"

namespace palvex {

class DailyQuestWindow : public BaseWindow, public pv::di::Injected<DailyQuestWindow> {
 public:
  // The claim command is the extra reward's one (IClaimExtraRewardCommand bound for this window).
  void Construct(EngineEventsBroadcaster& engineEventsBroadcaster, DailyQuestItemMemoryPool& dailyQuestItemMemoryPool,
                 ClaimExtraRewardCommand& claimExtraRewardCommand);
  using InjectMethod = pv::di::Method<&DailyQuestWindow::Construct>;

  pv::Event<> RefreshQuests;

  void ShowWithData(const DailyQuestWindowData& windowData);
  // Draws a new set while the window is open: the rows go back to the pool and are drawn anew.
  void UpdateWindowData(const DailyQuestWindowData& windowData);
  pv::Task<void> OnBackButtonClick();
  void OnResetMissionButtonClick() {}

  bool IsOpened() const { return _isOpened; }
  const std::vector<DailyQuestItem*>& listItems() const { return _listItems; }

  void VisitFields(pv::assets::FieldReader& f) {
    BaseWindow::VisitFields(f);
    f("_tasksRect", _tasksRect)("_backButton", _backButton)("_missionsResetButton", _missionsResetButton);
    f("_timerLabel", _timerLabel)("_extraRewardContainer", _extraRewardContainer)("_currentMoneyIcon", _currentMoneyIcon);
  }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void DrawWindow(const DailyQuestWindowData& windowData);
  void DrawTimer();
  void OnClaimExtraReward(const RewardData& rewardData);
  void FollowTick(bool follow);
  void ReturnRows();

  pv::Handle<pv::canvas::ScrollView> _tasksRect;
  pv::Handle<pv::canvas::Button> _backButton;
  pv::Handle<pv::canvas::Button> _missionsResetButton;
  pv::Handle<pv::canvas::TextLabel> _timerLabel;
  pv::Handle<ExtraRewardContainer> _extraRewardContainer;
  pv::Handle<pv::SceneObject> _currentMoneyIcon;

  EngineEventsBroadcaster* _engineEventsBroadcaster = nullptr;
  DailyQuestItemMemoryPool* _dailyQuestItemMemoryPool = nullptr;
  IClaimExtraRewardCommand* _claimExtraRewardCommand = nullptr;
  int _refreshTime = 0;
  std::vector<DailyQuestItem*> _listItems;
  bool _isOpened = false;

  pv::ScopedConnection backClicked_, resetClicked_, extraClaimed_;
  // On the broadcaster, a service of the scope: dropped when the scope ends first.
  pv::ScopedConnection tick_, broadcasterDisposed_;
  bool followingTick_ = false;
};

}  // namespace palvex
