// Progress counters: add a reported value to a goal's saved progress (or, for a trigger that
// rewrites, replace it) and announce the crossing of its target. Progress keeps counting past the
// target. Depends on quest_data_providers.h, show_notification_command.h.
#pragma once

#include "common_modules/quests/quest_data_providers.h"
#include "common_modules/quests/show_notification_command.h"

namespace palvex {

class AbstractProgressCounter {
 public:
  explicit AbstractProgressCounter(ShowNotificationCommand& showNotification) : showNotification_(showNotification) {}
  virtual ~AbstractProgressCounter() = default;

  virtual void IncrementValue(const TaskData& cfg, int value) = 0;
  void UpdateValue(const TaskData& cfg) { IncrementValue(cfg, 1); }
  void UpdateOnValue(const TaskData& cfg, int value) { IncrementValue(cfg, value); }

 protected:
  // The progress after the report, and whether it crossed `target` from below.
  static bool Advance(int& progress, const TaskData& cfg, int value, int target);
  ShowNotificationCommand& showNotification_;
};

// The achievement's progress in its current stage (created all zero when it has none); announced
// when the stage's target (the last stage's after the last) is crossed.
class AchievementProgressCounter : public AbstractProgressCounter {
 public:
  using Inject = pv::di::Ctor<ShowNotificationCommand&, AchievementDataProvider&>;
  AchievementProgressCounter(ShowNotificationCommand& showNotification, AchievementDataProvider& provider)
      : AbstractProgressCounter(showNotification), provider_(provider) {}
  void IncrementValue(const TaskData& cfg, int value) override;

 private:
  AchievementDataProvider& provider_;
};

// The active quest's progress; a task that is not active now is not counted.
class DailyQuestProgressCounter : public AbstractProgressCounter {
 public:
  using Inject = pv::di::Ctor<ShowNotificationCommand&, DailyQuestsDataProvider&>;
  DailyQuestProgressCounter(ShowNotificationCommand& showNotification, DailyQuestsDataProvider& provider)
      : AbstractProgressCounter(showNotification), provider_(provider) {}
  void IncrementValue(const TaskData& cfg, int value) override;

 private:
  DailyQuestsDataProvider& provider_;
};

}  // namespace palvex
