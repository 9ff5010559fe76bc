/*
 * Draws one daily quest and passes its claim on. Draw copies the quest data into the row, and a
 * later click uses that copy to find the quest's configuration and run the claim command. The look
 * is set in two passes: SetViewState switches between the open and claimed art, then CheckButtons
 * settles the buttons.
 */
#include "common_modules/quests/daily_quest_item.h"

#include <exception>

#include "common_modules/quests/quest_ui.h"
#include "platform/assets/registry.h"
#include "platform/engine/format.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_object.h"

namespace palvex {

using quest_ui::SetShown;

void DailyQuestItem::Construct(ClaimDailyQuestRewardCommand& claimDailyQuestReward, const DailyQuestsConfig& config) {
  _claimDailyQuestReward = &claimDailyQuestReward;
  _config = &config;
}

void DailyQuestItem::Awake() {
  if (_claimButton) claimClicked_ = pv::ScopedConnection(_claimButton->clicked, [this] { OnClaimButtonListener(); });
}

void DailyQuestItem::Draw(const QuestItemData& itemData) {
  _questItemData = itemData;
  if (_description) _description->SetText(itemData.Description);
  if (_rewardLabel) _rewardLabel->SetText(pv::Format("{0}", itemData.Reward.Amount));
  quest_ui::DrawProgress(_maskableProgress, _disableProgress, itemData.Progress, itemData.Target);
  SetViewState(itemData.IsGettingReward);
  // Must follow SetViewState, which turns on both claim buttons for an open quest. At progress 3
  // of 5 this leaves the disabled button, at 5 of 5 the active one.
  CheckButtons(itemData.IsGettingReward, itemData.Progress, itemData.Target);
}

void DailyQuestItem::SetViewState(bool disabled) {
  SetShown(_disableBackground, disabled);
  SetShown(_checkRoot, disabled);
  SetShown(_disableCoinIcon, disabled);
  SetShown(_disableProgress, disabled);
  SetShown(_claimButton, !disabled);
  SetShown(_disableClaimButton, !disabled);
  SetShown(_enableCoinIcon, !disabled);
  SetShown(_maskableProgress, !disabled);
}

void DailyQuestItem::CheckButtons(bool isGettingReward, int progress, int target) {
  if (isGettingReward) {
    SetShown(_checkRoot, true);
    SetShown(_claimButton, false);
    SetShown(_disableClaimButton, false);
    return;
  }
  SetShown(_checkRoot, false);
  SetShown(_claimButton, progress >= target);
  SetShown(_disableClaimButton, progress < target);
}

void DailyQuestItem::OnClaimButtonListener() {
  // Construct sets the command and the configuration together, so this test covers both pointers.
  if (!_claimDailyQuestReward) return;
  pv::Transform* coin = _enableCoinIcon ? &_enableCoinIcon->transform() : nullptr;
  try {
    _claimDailyQuestReward->Execute(_config->GetTaskById(_questItemData.QuestId), coin, coin);
  } catch (const std::exception& error) {
    pv::log::Error(error.what());  // a quest the configuration no longer has; the row stays as it is
    return;
  }
  // Reached when Execute returns without throwing. The stored progress is passed along, but the
  // claimed branch of CheckButtons ignores it.
  SetViewState(true);
  CheckButtons(true, _questItemData.Progress, _questItemData.Target);
}

}  // namespace palvex

PV_REGISTER_COMPONENT(palvex::DailyQuestItem, "DailyQuestItem");
