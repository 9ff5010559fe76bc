// EventsLogger: where game code reports quest events. Each report advances the achievements of
// the event type and then the daily quests of that type (only the active ones count).
// Depends on progress_counters.h, quest_config.h.
#pragma once

#include "common_modules/quests/progress_counters.h"
#include "common_modules/quests/quest_config.h"
#include "platform/di/inject.h"

namespace palvex {

class IEventsLogger {
 public:
  virtual ~IEventsLogger() = default;
  // The first achievement of the type and every daily task of the type advance by 1. Throws
  // "Not found achievement data from trigger : <type>" when no achievement has the type; the
  // daily quests are then not advanced either.
  virtual void LogEvent(EventType type) = 0;
  // Every achievement and daily task of the type whose trigger lists `parameter` advances by 1;
  // tasks without parameters never count here.
  virtual void LogEventWithParameter(EventType type, int parameter) = 0;
  // As LogEvent, by `value`.
  virtual void LogEventWithValue(EventType type, int value) = 0;
};

class EventsLogger : public IEventsLogger {
 public:
  using Inject = pv::di::Ctor<DailyQuestProgressCounter&, AchievementProgressCounter&, const AchievementsConfig&,
                              const DailyQuestsConfig&>;
  EventsLogger(DailyQuestProgressCounter& dailyCounter, AchievementProgressCounter& achievementCounter,
               const AchievementsConfig& achievements, const DailyQuestsConfig& dailyQuests)
      : dailyCounter_(dailyCounter), achievementCounter_(achievementCounter), achievements_(achievements), dailyQuests_(dailyQuests) {}

  void LogEvent(EventType type) override { LogEventWithValue(type, 1); }
  void LogEventWithParameter(EventType type, int parameter) override;
  void LogEventWithValue(EventType type, int value) override;

 private:
  DailyQuestProgressCounter& dailyCounter_;
  AchievementProgressCounter& achievementCounter_;
  const AchievementsConfig& achievements_;
  const DailyQuestsConfig& dailyQuests_;
};

}  // namespace palvex
