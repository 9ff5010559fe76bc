/*
 * Turns a claim into a wallet change: each command checks that the claim can be paid, then hands
 * the reward to the currency mapper.
 */
#include "common_modules/quests/claim_commands.h"

#include <stdexcept>

#include "platform/engine/format.h"

namespace palvex {

void ClaimAchievementRewardCommand::Execute(const TaskData& data, pv::Transform*, pv::Transform*) {
  AchievementData* saved = provider_.TryGetAchievement(data.Id);
  if (!saved) throw std::runtime_error(pv::Format("Not found saved data from achievement {0}", data.Id));
  // Stage indexes RewardData. With three rewards, stage 2 pays the last one and becomes 3, and the
  // next claim throws here before paying.
  if (saved->Stage < 0 || saved->Stage >= int(data.RewardData.size())) {
    throw std::runtime_error(pv::Format("Achievement {0} has no reward for stage {1}", data.Id, saved->Stage));
  }
  mapper_.ApplyContent(data.RewardData[saved->Stage]);
  saved->Value = 0;
  saved->Stage += 1;
}

void ClaimDailyQuestRewardCommand::Execute(const TaskData& data, pv::Transform*, pv::Transform*) {
  // Tested before TryGetReward, so a quest without rewards throws before its claim is attempted.
  if (data.RewardData.empty()) throw std::runtime_error(pv::Format("Daily task {0} has no reward", data.Id));
  if (!provider_.TryGetReward(data.Id)) return;
  mapper_.ApplyContent(data.RewardData.front());
}

void ClaimExtraRewardCommand::Execute(const RewardData& rewardData, pv::Transform*, pv::Transform*) {
  if (provider_.TryGetExtraReward()) mapper_.ApplyContent(rewardData);
}

}  // namespace palvex
