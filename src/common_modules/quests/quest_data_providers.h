// The quest module's access to its configuration and saved records:
//   DailyTaskDataProvider    draws a new daily set from the weighted categories;
//   DailyQuestsDataProvider  the active quests and the extra reward of DailyQuestData;
//   AchievementDataProvider  the saved progress per achievement in AchievementsData.
// The records are fetched from the DataContainer on each call, so they are always the registered
// objects. Nothing here saves. Depends on persistence, quest_config.h, quest_save_data.h.
#pragma once

#include <random>

#include "common_modules/quests/quest_config.h"
#include "common_modules/quests/quest_save_data.h"
#include "persistence/data_container.h"
#include "platform/di/inject.h"

namespace palvex {

class DailyTaskDataProvider {
 public:
  using Inject = pv::di::Ctor<const DailyQuestsConfig&>;
  explicit DailyTaskDataProvider(const DailyQuestsConfig& config);

  // A new set: for each category in order, `Size` distinct tasks drawn by weight (each in the order
  // drawn), with fresh progress. Throws std::runtime_error "Not enough tasks in the category" when
  // a category has fewer distinct tasks of positive weight than its size (items without a positive
  // weight are never drawn), and std::invalid_argument when a task id is in two categories.
  // `archiveQuests` (the previous set) does not take part in the draw.
  QuestTable GetTasks(const QuestTable& archiveQuests);

  // For tests that need a repeatable draw.
  void Seed(unsigned seed) { random_.seed(seed); }

 private:
  const DailyQuestsConfig& config_;
  std::mt19937 random_;
};

class DailyQuestsDataProvider {
 public:
  using Inject = pv::di::Ctor<DataContainer&, const DailyQuestsConfig&>;
  DailyQuestsDataProvider(DataContainer& dataContainer, const DailyQuestsConfig& config)
      : dataContainer_(dataContainer), config_(config) {}

  DailyQuestData& data() const { return dataContainer_.GetData<DailyQuestData>(); }
  // The active quest with that id, for changes in place; nullptr when it is not active.
  QuestData* TryGetDailyQuest(int questId) const { return data().ActiveQuests.Find(questId); }
  // Marks the active quest's reward claimed; false when it is not active or already claimed.
  bool TryGetReward(int questId);
  // Marks the set's extra reward claimed and moves ExtraRewardStep to the next reward (back to 0
  // after the last); false when it is claimed already.
  bool TryGetExtraReward();

 private:
  DataContainer& dataContainer_;
  const DailyQuestsConfig& config_;
};

class AchievementDataProvider {
 public:
  using Inject = pv::di::Ctor<DataContainer&>;
  explicit AchievementDataProvider(DataContainer& dataContainer) : dataContainer_(dataContainer) {}

  // The saved progress of the achievement, for changes in place; nullptr when there is none.
  AchievementData* TryGetAchievement(int achievementId) const;
  // Adds the entry and returns it; throws std::logic_error "Achievement : <id> already exist".
  AchievementData& AddAchievement(int achievementId, AchievementData data);

 private:
  DataContainer& dataContainer_;
};

}  // namespace palvex
