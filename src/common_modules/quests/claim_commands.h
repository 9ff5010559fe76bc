// Claims of quest rewards: each pays into the wallet through the currency mappers and marks the
// claim in the save record. `from` and `to` name the start and end of a reward animation, which no
// command plays. Depends on quest_data_providers.h, currency_mappers.h.
#pragma once

#include "common_modules/quests/currency_mappers.h"
#include "common_modules/quests/quest_data_providers.h"
#include "platform/engine/transform.h"

namespace palvex {

class IClaimCommand {
 public:
  virtual ~IClaimCommand() = default;
  virtual void Execute(const TaskData& data, pv::Transform* from, pv::Transform* to) = 0;
};

class IClaimExtraRewardCommand {
 public:
  virtual ~IClaimExtraRewardCommand() = default;
  virtual void Execute(const RewardData& rewardData, pv::Transform* from, pv::Transform* to) = 0;
};

// Pays the current stage's reward, then starts the next stage from 0. It does not check that the
// target was reached (the screen offers the claim only then). Throws std::runtime_error
// "Not found saved data from achievement <id>" when the achievement has no saved progress.
class ClaimAchievementRewardCommand : public IClaimCommand {
 public:
  using Inject = pv::di::Ctor<AchievementDataProvider&, CurrencyContentMapper&>;
  ClaimAchievementRewardCommand(AchievementDataProvider& provider, CurrencyContentMapper& mapper)
      : provider_(provider), mapper_(mapper) {}
  void Execute(const TaskData& data, pv::Transform* from, pv::Transform* to) override;

 private:
  AchievementDataProvider& provider_;
  CurrencyContentMapper& mapper_;
};

// Pays the quest's reward once: nothing when it is not active or already claimed.
class ClaimDailyQuestRewardCommand : public IClaimCommand {
 public:
  using Inject = pv::di::Ctor<DailyQuestsDataProvider&, CurrencyContentMapper&>;
  ClaimDailyQuestRewardCommand(DailyQuestsDataProvider& provider, CurrencyContentMapper& mapper)
      : provider_(provider), mapper_(mapper) {}
  void Execute(const TaskData& data, pv::Transform* from, pv::Transform* to) override;

 private:
  DailyQuestsDataProvider& provider_;
  CurrencyContentMapper& mapper_;
};

// Pays the set's extra reward once per set.
class ClaimExtraRewardCommand : public IClaimExtraRewardCommand {
 public:
  using Inject = pv::di::Ctor<DailyQuestsDataProvider&, CurrencyContentMapper&>;
  ClaimExtraRewardCommand(DailyQuestsDataProvider& provider, CurrencyContentMapper& mapper)
      : provider_(provider), mapper_(mapper) {}
  void Execute(const RewardData& rewardData, pv::Transform* from, pv::Transform* to) override;

 private:
  DailyQuestsDataProvider& provider_;
  CurrencyContentMapper& mapper_;
};

}  // namespace palvex
