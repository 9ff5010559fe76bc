// What the quest services hand to the screens and to the announcement pop-up.
// Depends on quest_config.h.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common_modules/quests/quest_config.h"

namespace palvex {

// One row of the daily-quest screen.
struct QuestItemData {
  std::string Name;
  std::string Description;  // already formatted with the target
  RewardData Reward;
  int Progress = 0;
  int Target = 0;
  bool IsGettingReward = false;
  int QuestId = 0;
};

struct DailyQuestWindowData {
  int HighScore = 0;     // always 0
  int CurrentCoins = 0;  // always 0
  int RefreshTime = 0;   // Unix seconds of the next draw
  RewardData ExtraReward;
  std::vector<QuestItemData> QuestItems;
  int CompletedQuests = 0;  // quests at or past their target, claimed or not
  bool GettingExtraReward = false;
};

enum class NotificationType : std::int32_t { Achievement = 0, DailyQuest = 1 };

struct NotificationData {
  TaskData Data;
  NotificationType Type = NotificationType::Achievement;
  int Stage = 0;
};

}  // namespace palvex
