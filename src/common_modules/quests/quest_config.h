// The quest module's configuration, set in the editor: tasks (a goal with one target and one
// reward per stage), the categories daily sets are drawn from, and the two settings assets with
// their look-ups. QuestSettingsInstaller binds both assets into a scope.
// Daily quests use only a task's first condition and first reward; achievements one of each per
// stage. Depends on platform/assets, platform/di.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/fields.h"
#include "platform/assets/settings_asset.h"
#include "platform/di/installer.h"

namespace palvex {

// What game code reports to the events logger. CompleteAchievement is reported by the achievements
// screen when the last stage of an achievement has been claimed.
enum class EventType : std::int32_t { CompleteAchievement = 0, TestType = 1, TestType1 = 2 };

std::string_view EventTypeName(EventType type);

struct MetaData {
  std::string Name;
  std::string Description;  // {0} receives the stage's target
  void VisitFields(pv::assets::FieldReader& f) { f("Name", Name)("Description", Description); }
};

struct TriggerData {
  palvex::EventType EventType = palvex::EventType::CompleteAchievement;
  bool Rewrite = false;            // a reported value replaces the progress instead of adding to it
  std::vector<int> Parameters;     // the parameters that count for the task (may be none)
  void VisitFields(pv::assets::FieldReader& f) { f("EventType", EventType)("Rewrite", Rewrite)("Parameters", Parameters); }
};

struct ConditionData {
  int Value = 0;  // the target
  void VisitFields(pv::assets::FieldReader& f) { f("Value", Value); }
};

struct RewardData {
  std::string Type;  // the currency: "coins" or "keys"
  int Amount = 0;
  void VisitFields(pv::assets::FieldReader& f) { f("Type", Type)("Amount", Amount); }
};

struct TaskData {
  int Id = 0;  // unique across every configured task
  palvex::MetaData MetaData;
  palvex::TriggerData TriggerData;
  std::vector<palvex::ConditionData> ConditionData;  // one target per stage
  std::vector<palvex::RewardData> RewardData;        // one reward per stage
  void VisitFields(pv::assets::FieldReader& f) {
    f("Id", Id)("MetaData", MetaData)("TriggerData", TriggerData)("ConditionData", ConditionData)("RewardData", RewardData);
  }
};

// The target of `stage`, clamped to the stages there are; 0 for a task without conditions.
int StageTarget(const TaskData& task, int stage);
// The task's description with StageTarget(task, stage) in {0}.
std::string FormatDescription(const TaskData& task, int stage);

struct CategoryItemData {
  int Weight = 1;
  palvex::TaskData TaskData;
  void VisitFields(pv::assets::FieldReader& f) { f("Weight", Weight)("TaskData", TaskData); }
};

struct CategoryData {
  int Size = 0;  // how many of its tasks are active at once
  std::vector<CategoryItemData> Items;
  void VisitFields(pv::assets::FieldReader& f) { f("Size", Size)("Items", Items); }
};

class DailyQuestsConfig : public pv::assets::SettingsAsset {
 public:
  int RefreshInterval = 86400;  // seconds between two draws
  std::vector<CategoryData> Categories;
  std::vector<palvex::RewardData> ExtraReward;  // completion rewards of whole sets, used in turn

  // The first task with that id, in category order; throws std::runtime_error
  // "Not found data from daily task : <id>" when no category has it.
  const TaskData& GetTaskById(int taskId) const;
  // Every task of every category whose trigger has that event type, in category then item order;
  // false (and `datas` untouched) when there is none.
  bool TryGetTasksByEventType(std::vector<const TaskData*>& datas, EventType eventType) const;

  void VisitFields(pv::assets::FieldReader& f) { f("RefreshInterval", RefreshInterval)("Categories", Categories)("ExtraReward", ExtraReward); }
};

class AchievementsConfig : public pv::assets::SettingsAsset {
 public:
  std::vector<TaskData> TasksData;  // in display order

  // The first achievement triggered by `type`; throws std::runtime_error
  // "Not found achievement data from trigger : <type name>" when there is none.
  const TaskData& GetAchievementByType(EventType type) const;
  // Every achievement triggered by `type`, in order (possibly none).
  std::vector<const TaskData*> GetAchievementsByType(EventType type) const;

  void VisitFields(pv::assets::FieldReader& f) { f("TasksData", TasksData); }
};

// Binds its two assets as instances.
class QuestSettingsInstaller : public pv::assets::SettingsAsset, public pv::di::Installer {
 public:
  std::shared_ptr<AchievementsConfig> achievementsConfig;
  std::shared_ptr<DailyQuestsConfig> dailyQuestsConfig;

  void InstallBindings(pv::di::DiContainer& container) override;
  void VisitFields(pv::assets::FieldReader& f) { f("achievementsConfig", achievementsConfig)("dailyQuestsConfig", dailyQuestsConfig); }
};

}  // namespace palvex

template <>
struct pv::assets::EnumNames<palvex::EventType> {
  static constexpr std::pair<palvex::EventType, std::string_view> values[] = {
      {palvex::EventType::CompleteAchievement, "CompleteAchievement"},
      {palvex::EventType::TestType, "TestType"},
      {palvex::EventType::TestType1, "TestType1"}};
};
