/*
 * Applies a reported value to the saved progress of an achievement or an active daily quest, in
 * place, and sends a notification when that report reaches the goal's target. Both counters share
 * one rule for adding and crossing, and differ in where the progress is stored and in what happens
 * when there is no entry.
 */
#include "common_modules/quests/progress_counters.h"

namespace palvex {

bool AbstractProgressCounter::Advance(int& progress, const TaskData& cfg, int value, int target) {
  int old = progress;
  progress = cfg.TriggerData.Rewrite ? value : old + value;
  // True only for the report that crosses: with target 10, going from 8 to 11 announces, going
  // from 11 to 12 does not. A rewriting trigger that falls below the target can announce again.
  return old < target && target <= progress;
}

void AchievementProgressCounter::IncrementValue(const TaskData& cfg, int value) {
  AchievementData* saved = provider_.TryGetAchievement(cfg.Id);
  if (!saved) saved = &provider_.AddAchievement(cfg.Id, AchievementData{});
  int stage = saved->Stage;
  if (Advance(saved->Value, cfg, value, StageTarget(cfg, stage))) {
    showNotification_.ShowNotification(NotificationType::Achievement, cfg, stage);
  }
}

void DailyQuestProgressCounter::IncrementValue(const TaskData& cfg, int value) {
  QuestData* quest = provider_.TryGetDailyQuest(cfg.Id);
  // A quest outside the current set gets no entry here, unlike an achievement, which is created on
  // its first report.
  if (!quest) return;
  if (Advance(quest->Progress, cfg, value, StageTarget(cfg, 0))) {
    showNotification_.ShowNotification(NotificationType::DailyQuest, cfg, 0);
  }
}

}  // namespace palvex
