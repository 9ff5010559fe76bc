// DailyQuestItem: one row of the daily-quest screen: the description, the reward, a progress bar
// with the "progress/target" count, and the claim button once the target is reached or a check mark
// once the reward is claimed. The row keeps the data it was drawn with; a claim only changes its look.
// DailyQuestItemMemoryPool hands rows out; a spawned row draws itself.
// Depends on claim_commands.h, maskable_progress.h, platform/canvas, platform/di.
#pragma once

#include "common_modules/quests/claim_commands.h"
#include "common_modules/quests/maskable_progress.h"
#include "common_modules/quests/quest_window_data.h"
#include "platform/canvas/button.h"
#include "platform/canvas/text_label.h"
#include "platform/di/inject.h"
#include "platform/di/memory_pool.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"

namespace palvex {

class DailyQuestItem : public pv::Component, public pv::di::Injected<DailyQuestItem> {
 public:
  // The claim command is the daily quests' one (IClaimCommand bound for this row alone).
  void Construct(ClaimDailyQuestRewardCommand& claimDailyQuestReward, const DailyQuestsConfig& config);
  using InjectMethod = pv::di::Method<&DailyQuestItem::Construct>;

  void OnSpawned(QuestItemData itemData) { Draw(itemData); }
  void Draw(const QuestItemData& itemData);
  void OnClaimButtonListener();

  const QuestItemData& questItemData() const { return _questItemData; }

  void VisitFields(pv::assets::FieldReader& f) {
    f("_description", _description)("_rewardLabel", _rewardLabel)("_maskableProgress", _maskableProgress);
    f("_disableProgress", _disableProgress)("_claimButton", _claimButton)("_disableClaimButton", _disableClaimButton);
    f("_checkRoot", _checkRoot)("_enableCoinIcon", _enableCoinIcon)("_disableCoinIcon", _disableCoinIcon);
    f("_disableBackground", _disableBackground);
  }

 protected:
  void Awake() override;
  void OnDestroy() override { claimClicked_.Disconnect(); }

 private:
  void SetViewState(bool disabled);
  void CheckButtons(bool isGettingReward, int progress, int target);

  pv::Handle<pv::canvas::TextLabel> _description;
  pv::Handle<pv::canvas::TextLabel> _rewardLabel;
  pv::Handle<MaskableProgress> _maskableProgress;
  pv::Handle<MaskableProgress> _disableProgress;
  pv::Handle<pv::canvas::Button> _claimButton;
  pv::Handle<pv::canvas::Button> _disableClaimButton;
  pv::Handle<pv::SceneObject> _checkRoot;
  pv::Handle<pv::SceneObject> _enableCoinIcon;
  pv::Handle<pv::SceneObject> _disableCoinIcon;
  pv::Handle<pv::SceneObject> _disableBackground;

  QuestItemData _questItemData;
  IClaimCommand* _claimDailyQuestReward = nullptr;
  const DailyQuestsConfig* _config = nullptr;
  pv::ScopedConnection claimClicked_;
};

class DailyQuestItemMemoryPool : public pv::di::MemoryPool<DailyQuestItem, QuestItemData> {
 public:
  using MemoryPool::MemoryPool;
};

}  // namespace palvex
