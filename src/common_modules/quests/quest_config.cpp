/*
 * Looks up configured tasks by id or by the event that triggers them, and works out the target and
 * description text of a task's stage. The look-ups scan the configured lists in order and hand out
 * references or pointers into them, so results stay valid only while those lists are unchanged.
 * Look-ups for a single task throw when nothing matches, while those for several report an empty
 * result.
 */
#include "common_modules/quests/quest_config.h"

#include <algorithm>
#include <stdexcept>

#include "platform/assets/registry.h"
#include "platform/engine/format.h"

namespace palvex {

std::string_view EventTypeName(EventType type) {
  for (const auto& [value, name] : pv::assets::EnumNames<EventType>::values) {
    if (value == type) return name;
  }
  // A value absent from the name table still yields text, so the error message in
  // GetAchievementByType can be built for it.
  return "Unknown";
}

int StageTarget(const TaskData& task, int stage) {
  if (task.ConditionData.empty()) return 0;
  // With three conditions, stage 3 reads index 2, so an achievement past its last stage keeps the
  // last target. The empty check above must stay first: without it the upper bound would be -1,
  // below the lower one.
  return task.ConditionData[std::clamp(stage, 0, int(task.ConditionData.size()) - 1)].Value;
}

std::string FormatDescription(const TaskData& task, int stage) {
  return pv::Format(task.MetaData.Description, StageTarget(task, stage));
}

const TaskData& DailyQuestsConfig::GetTaskById(int taskId) const {
  for (const CategoryData& category : Categories) {
    for (const CategoryItemData& item : category.Items) {
      if (item.TaskData.Id == taskId) return item.TaskData;
    }
  }
  throw std::runtime_error(pv::Format("Not found data from daily task : {0}", taskId));
}

bool DailyQuestsConfig::TryGetTasksByEventType(std::vector<const TaskData*>& datas, EventType eventType) const {
  // Matches are gathered apart from `datas` and moved in only on success, so a miss keeps the
  // caller's list, while a hit replaces whatever it held.
  std::vector<const TaskData*> found;
  for (const CategoryData& category : Categories) {
    for (const CategoryItemData& item : category.Items) {
      if (item.TaskData.TriggerData.EventType == eventType) found.push_back(&item.TaskData);
    }
  }
  if (found.empty()) return false;
  datas = std::move(found);
  return true;
}

const TaskData& AchievementsConfig::GetAchievementByType(EventType type) const {
  for (const TaskData& task : TasksData) {
    if (task.TriggerData.EventType == type) return task;
  }
  throw std::runtime_error(pv::Format("Not found achievement data from trigger : {0}", std::string(EventTypeName(type))));
}

std::vector<const TaskData*> AchievementsConfig::GetAchievementsByType(EventType type) const {
  std::vector<const TaskData*> found;
  for (const TaskData& task : TasksData) {
    if (task.TriggerData.EventType == type) found.push_back(&task);
  }
  return found;
}

void QuestSettingsInstaller::InstallBindings(pv::di::DiContainer& container) {
  pv::di::BindSettings(container, achievementsConfig, *this, "achievementsConfig");
  pv::di::BindSettings(container, dailyQuestsConfig, *this, "dailyQuestsConfig");
}

}  // namespace palvex

PV_REGISTER_SETTINGS(palvex::DailyQuestsConfig, "DailyQuestsConfig");
PV_REGISTER_SETTINGS(palvex::AchievementsConfig, "AchievementsConfig");
PV_REGISTER_SETTINGS(palvex::QuestSettingsInstaller, "QuestSettingsInstaller");
