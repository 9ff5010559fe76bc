/*
 * Matches a reported event against the configured tasks by type and passes the hits to the
 * progress counters. Achievements go first, then daily quests.
 */
#include "common_modules/quests/events_logger.h"

#include <algorithm>

namespace palvex {

namespace {
// A task with an empty parameter list never matches. With parameters 2 and 5, an event with 5
// counts and one with 3 does not.
bool Lists(const TaskData& task, int parameter) {
  const std::vector<int>& parameters = task.TriggerData.Parameters;
  return std::find(parameters.begin(), parameters.end(), parameter) != parameters.end();
}
}  // namespace

void EventsLogger::LogEventWithValue(EventType type, int value) {
  achievementCounter_.UpdateOnValue(achievements_.GetAchievementByType(type), value);
  std::vector<const TaskData*> daily;
  // False ends the report here, after the achievements were advanced.
  if (!dailyQuests_.TryGetTasksByEventType(daily, type)) return;
  for (const TaskData* task : daily) dailyCounter_.UpdateOnValue(*task, value);
}

void EventsLogger::LogEventWithParameter(EventType type, int parameter) {
  for (const TaskData* achievement : achievements_.GetAchievementsByType(type)) {
    if (Lists(*achievement, parameter)) achievementCounter_.UpdateValue(*achievement);
  }
  std::vector<const TaskData*> daily;
  if (!dailyQuests_.TryGetTasksByEventType(daily, type)) return;
  for (const TaskData* task : daily) {
    if (Lists(*task, parameter)) dailyCounter_.UpdateValue(*task);
  }
}

}  // namespace palvex
