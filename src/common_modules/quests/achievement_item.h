// AchievementItem: one row of the achievements screen: the stage's description, its progress bar
// with the "value/target" count, the reward and the claim button, or "Completed" with a full
// disabled bar once every stage is claimed. Claiming pays the stage's reward, starts the next stage
// and, after the last one, reports CompleteAchievement.
// AchievementItemMemoryPool hands rows out; a spawned row draws itself with what it was given.
// Depends on claim_commands.h, events_logger.h, maskable_progress.h, platform/canvas, platform/di.
#pragma once

#include "common_modules/quests/claim_commands.h"
#include "common_modules/quests/events_logger.h"
#include "common_modules/quests/maskable_progress.h"
#include "platform/canvas/button.h"
#include "platform/canvas/text_label.h"
#include "platform/di/inject.h"
#include "platform/di/memory_pool.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"

namespace palvex {

class AchievementItem : public pv::Component, public pv::di::Injected<AchievementItem> {
 public:
  static constexpr std::string_view kCompleted = "Completed";

  // The claim command is the achievements' one (IClaimCommand bound for this row alone); the data
  // provider lets the row draw the saved progress again after a claim.
  void Construct(ClaimAchievementRewardCommand& claimCommand, IEventsLogger& eventsLogger, AchievementDataProvider& dataProvider);
  using InjectMethod = pv::di::Method<&AchievementItem::Construct>;

  void OnSpawned(AchievementData data, TaskData cfg) { Draw(data, cfg); }
  void Draw(const AchievementData& data, const TaskData& cfg);
  void ClaimButtonClick();

  const AchievementData& savedData() const { return _savedData; }
  const TaskData& cfgData() const { return _cfgData; }

  void VisitFields(pv::assets::FieldReader& f) {
    f("_description", _description)("_rewardLabel", _rewardLabel)("_maskableProgress", _maskableProgress);
    f("_disabledProgress", _disabledProgress)("_claimButton", _claimButton)("_completeAchievementRoot", _completeAchievementRoot);
    f("_disabledClaimButton", _disabledClaimButton)("_disabledCoinIcon", _disabledCoinIcon);
    f("_disabledBackground", _disabledBackground)("_coinIcon", _coinIcon);
  }

 protected:
  void Awake() override;
  void OnDestroy() override { claimClicked_.Disconnect(); }

 private:
  bool AllClaimed() const { return _savedData.Stage >= int(_cfgData.ConditionData.size()); }
  void SetViewState(bool disabled);
  void BuildDescription();
  void DrawProgress();
  void DrawViewComponents();

  pv::Handle<pv::canvas::TextLabel> _description;
  pv::Handle<pv::canvas::TextLabel> _rewardLabel;
  pv::Handle<MaskableProgress> _maskableProgress;
  pv::Handle<MaskableProgress> _disabledProgress;
  pv::Handle<pv::canvas::Button> _claimButton;
  pv::Handle<pv::SceneObject> _completeAchievementRoot;
  pv::Handle<pv::SceneObject> _disabledClaimButton;
  pv::Handle<pv::SceneObject> _disabledCoinIcon;
  pv::Handle<pv::SceneObject> _disabledBackground;
  pv::Handle<pv::SceneObject> _coinIcon;

  AchievementData _savedData;
  TaskData _cfgData;
  IClaimCommand* _claimAchievementCommand = nullptr;
  IEventsLogger* _eventsLogger = nullptr;
  AchievementDataProvider* _achievementDataProvider = nullptr;
  pv::ScopedConnection claimClicked_;
};

class AchievementItemMemoryPool : public pv::di::MemoryPool<AchievementItem, AchievementData, TaskData> {
 public:
  using MemoryPool::MemoryPool;
};

}  // namespace palvex
