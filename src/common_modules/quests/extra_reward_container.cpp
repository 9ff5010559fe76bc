/*
 * Shows the extra reward of a quest set in one of three states: in progress, ready to claim or
 * claimed. DrawContainer stores the reward and the counts, and a click raises ClaimExtraReward
 * with that stored reward. Paying is left to the listener.
 */
#include "common_modules/quests/extra_reward_container.h"

#include "common_modules/quests/quest_ui.h"
#include "platform/assets/registry.h"
#include "platform/engine/format.h"
#include "platform/engine/scene_object.h"

namespace palvex {

using quest_ui::SetShown;

void ExtraRewardContainer::Awake() {
  if (_claimExtraButton) claimClicked_ = pv::ScopedConnection(_claimExtraButton->clicked, [this] { ClaimExtraButtonClick(); });
}

void ExtraRewardContainer::DrawContainer(const RewardData& rewardData, int progress, int target, bool gettingReward) {
  _extraReward = rewardData;
  _progress = progress;
  _target = target;
  std::string amount = pv::Format("{0}", rewardData.Amount);
  if (_rewardValue) _rewardValue->SetText(amount);
  if (_rewardDisableValue) _rewardDisableValue->SetText(amount);
  quest_ui::DrawProgress(_maskableProgress, _disableProgress, progress, target);
  SetupComponentState(gettingReward, progress, target);
}

// A claimed reward hides both buttons whatever the counts are. Otherwise exactly one is chosen: 2
// of 3 gives the disabled button, 3 of 3 the active one.
void ExtraRewardContainer::SetupComponentState(bool gettingReward, int progress, int target) {
  for (const auto* claimed : {&_disableBackground, &_checkMark, &_disableCoins, &_disableHeader}) SetShown(*claimed, gettingReward);
  SetShown(_disableProgress, gettingReward);
  SetShown(_rewardDisableValue, gettingReward);
  SetShown(_enableCoins, !gettingReward);
  SetShown(_enableHeader, !gettingReward);
  SetShown(_maskableProgress, !gettingReward);
  SetShown(_rewardValue, !gettingReward);
  SetShown(_claimExtraButton, !gettingReward && progress >= target);
  SetShown(_claimExtraDisableButton, !gettingReward && progress < target);
}

void ExtraRewardContainer::ClaimExtraButtonClick() {
  ClaimExtraReward.Raise(_extraReward);
  // The claimed look follows the event without any answer from the listener. The stored counts
  // stay as drawn until the next DrawContainer.
  SetupComponentState(true, _progress, _target);
}

}  // namespace palvex

PV_REGISTER_COMPONENT(palvex::ExtraRewardContainer, "ExtraRewardContainer");
