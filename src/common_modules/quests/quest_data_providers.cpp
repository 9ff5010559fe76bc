#include "common_modules/quests/quest_data_providers.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "platform/engine/format.h"

namespace palvex {

namespace {

// Size distinct tasks of the category, drawn by weight: a draw walks the items adding up weights
// to the first whose running sum reaches a random whole r in [1, total], so each item is hit with
// its weight's share (a real r would almost never reach a first item of weight 1, and a set that
// needs it would be drawn for ever); a task already chosen passes the turn to the first later item
// not chosen yet, and a walk that finds none draws again.
std::vector<const TaskData*> DrawCategory(const CategoryData& category, std::mt19937& random) {
  if (category.Size <= 0) return {};
  std::vector<const CategoryItemData*> items;
  std::set<int> distinct;
  for (const CategoryItemData& item : category.Items) {
    if (item.Weight <= 0) continue;  // could never be reached by the walk; the validator reports it
    items.push_back(&item);
    distinct.insert(item.TaskData.Id);
  }
  // Fewer distinct tasks than the size could never fill the category: the draw would never end.
  if (int(category.Items.size()) < category.Size || int(distinct.size()) < category.Size) {
    throw std::runtime_error("Not enough tasks in the category");
  }
  long long total = 0;
  for (const CategoryItemData* item : items) total += item->Weight;
  std::uniform_int_distribution<long long> roll(1, total);

  std::vector<const TaskData*> chosen;
  auto isChosen = [&](const TaskData& task) {
    return std::any_of(chosen.begin(), chosen.end(), [&](const TaskData* c) { return c->Id == task.Id; });
  };
  while (int(chosen.size()) < category.Size) {
    long long r = roll(random);
    long long sum = 0;
    bool reached = false;
    for (const CategoryItemData* item : items) {
      sum += item->Weight;
      reached = reached || sum >= r;
      if (reached && !isChosen(item->TaskData)) {
        chosen.push_back(&item->TaskData);
        break;
      }
    }
  }
  return chosen;
}

}  // namespace

DailyTaskDataProvider::DailyTaskDataProvider(const DailyQuestsConfig& config)
    : config_(config), random_(std::random_device{}()) {}

QuestTable DailyTaskDataProvider::GetTasks(const QuestTable& /*archiveQuests*/) {
  QuestTable quests;
  for (const CategoryData& category : config_.Categories) {
    for (const TaskData* task : DrawCategory(category, random_)) quests.Add(task->Id, QuestData{});
  }
  return quests;
}

bool DailyQuestsDataProvider::TryGetReward(int questId) {
  QuestData* quest = TryGetDailyQuest(questId);
  if (!quest || quest->GettingReward) return false;
  quest->GettingReward = true;
  return true;
}

bool DailyQuestsDataProvider::TryGetExtraReward() {
  DailyQuestData& record = data();
  if (record.GettingExtraReward) return false;
  record.GettingExtraReward = true;
  ++record.ExtraRewardStep;
  if (record.ExtraRewardStep > int(config_.ExtraReward.size()) - 1) record.ExtraRewardStep = 0;
  return true;
}

AchievementData* AchievementDataProvider::TryGetAchievement(int achievementId) const {
  return dataContainer_.GetData<AchievementsData>().Achievements.Find(achievementId);
}

AchievementData& AchievementDataProvider::AddAchievement(int achievementId, AchievementData data) {
  auto& achievements = dataContainer_.GetData<AchievementsData>().Achievements;
  if (achievements.ContainsKey(achievementId)) {
    throw std::logic_error(pv::Format("Achievement : {0} already exist", achievementId));
  }
  achievements.Add(achievementId, data);
  return *achievements.Find(achievementId);
}

}  // namespace palvex
