// Content checks of the quest configuration: what would make a claim, a draw or a look-up fail at
// run time is reported with its file and JSON path.
#include <set>
#include <string>

#include "common_modules/quests/quest_config.h"
#include "persistence/currencies.h"
#include "platform/assets/validator.h"

namespace {

using palvex::RewardData;
using palvex::TaskData;
using pv::assets::CheckContext;

// The comparison is exact, so a different case such as "Coins" is reported, and so is an empty
// type.
void CheckReward(const RewardData& reward, const std::string& file, const std::string& path, CheckContext& context) {
  if (reward.Type != palvex::Currencies::COINS && reward.Type != palvex::Currencies::KEYS) {
    context.Report(file, path + "/Type", "expected \"coins\" or \"keys\", found \"" + reward.Type + "\"");
  }
}

// `stagesNeedRewards`: an achievement pays one reward per stage; a daily quest pays its first.
void CheckTask(const TaskData& task, bool stagesNeedRewards, const std::string& file, const std::string& path, CheckContext& context) {
  // StageTarget gives 0 for a task without conditions, and progress that starts at 0 is not below
  // that, so the crossing would not be announced.
  if (task.ConditionData.empty()) context.Report(file, path + "/ConditionData", "expected at least one condition");
  if (task.RewardData.empty()) context.Report(file, path + "/RewardData", "expected at least one reward");
  // Three conditions with two rewards are reported, while spare rewards pass. An empty reward list
  // is left out here because the line above has already reported it.
  if (stagesNeedRewards && !task.RewardData.empty() && task.RewardData.size() < task.ConditionData.size()) {
    context.Report(file, path + "/RewardData", "expected one reward per condition (stage)");
  }
  for (size_t i = 0; i < task.ConditionData.size(); ++i) {
    // A target of 0 or less is already met by fresh progress, so no report could cross it from
    // below.
    if (task.ConditionData[i].Value <= 0) context.Report(file, path + "/ConditionData/" + std::to_string(i) + "/Value", "expected a target above 0");
  }
  for (size_t i = 0; i < task.RewardData.size(); ++i) CheckReward(task.RewardData[i], file, path + "/RewardData/" + std::to_string(i), context);
}

void CheckUnique(std::set<int>& ids, const TaskData& task, const std::string& file, const std::string& path, CheckContext& context) {
  // The insert fails when the id is already in the set, so the problem is reported at the later
  // task's path, not at the first one that used the id.
  if (!ids.insert(task.Id).second) context.Report(file, path + "/Id", "the task id " + std::to_string(task.Id) + " is used twice");
}

PV_REGISTER_SETTINGS_CHECK(palvex::DailyQuestsConfig, [](const palvex::DailyQuestsConfig& config, CheckContext& context) {
  const std::string& file = config.assetPath();
  if (config.RefreshInterval <= 0) context.Report(file, "/fields/RefreshInterval", "expected a number of seconds above 0");
  // ExtraRewardStep wraps back to 0 after the last reward, so at least one entry is needed for
  // that step to point at.
  if (config.ExtraReward.empty()) context.Report(file, "/fields/ExtraReward", "expected at least one extra reward");
  for (size_t i = 0; i < config.ExtraReward.size(); ++i) CheckReward(config.ExtraReward[i], file, "/fields/ExtraReward/" + std::to_string(i), context);
  // This set spans all categories, because a drawn set is keyed by task id across them and
  // GetTaskById stops at the first match.
  std::set<int> ids;
  for (size_t c = 0; c < config.Categories.size(); ++c) {
    const palvex::CategoryData& category = config.Categories[c];
    std::string categoryPath = "/fields/Categories/" + std::to_string(c);
    // Started afresh for each category, since each one has to fill its own Size from its own
    // items.
    std::set<int> drawable;
    for (size_t i = 0; i < category.Items.size(); ++i) {
      const palvex::CategoryItemData& item = category.Items[i];
      std::string itemPath = categoryPath + "/Items/" + std::to_string(i);
      if (item.Weight <= 0) {
        context.Report(file, itemPath + "/Weight", "expected a weight above 0");
      } else {
        // Collects ids, not items, because the draw never picks the same id twice for a category;
        // items without a positive weight are left out just as the draw skips them.
        drawable.insert(item.TaskData.Id);
      }
      CheckUnique(ids, item.TaskData, file, itemPath + "/TaskData", context);
      CheckTask(item.TaskData, false, file, itemPath + "/TaskData", context);
    }
    // Mirrors the condition on which DrawCategory throws: Size 3 with items weighted 5, 1 and 0
    // leaves two drawable tasks and is reported. A Size of 0 or less passes, as such a category
    // draws nothing.
    if (int(drawable.size()) < category.Size) {
      context.Report(file, categoryPath + "/Size",
                     "expected at least " + std::to_string(category.Size) + " distinct tasks of positive weight, the category has " +
                         std::to_string(drawable.size()));
    }
  }
});

PV_REGISTER_SETTINGS_CHECK(palvex::AchievementsConfig, [](const palvex::AchievementsConfig& config, CheckContext& context) {
  std::set<int> ids;
  for (size_t i = 0; i < config.TasksData.size(); ++i) {
    std::string path = "/fields/TasksData/" + std::to_string(i);
    CheckUnique(ids, config.TasksData[i], config.assetPath(), path, context);
    // Passing true demands a reward for each stage, since an achievement is paid stage by stage;
    // daily tasks pass false.
    CheckTask(config.TasksData[i], true, config.assetPath(), path, context);
  }
});

}  // namespace
