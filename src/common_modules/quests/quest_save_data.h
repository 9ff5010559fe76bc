// The quest module's save records (one file each, named after the class) and their nested objects:
//   AchievementsData  "Achievements": progress per achievement id;
//   DailyQuestData    "GettingExtraReward", "RefreshTime" (Unix seconds of the next draw),
//                     "ActiveQuests", "ArchiveQuests" (the previous set), "ExtraRewardStep".
// Depends on persistence (SaveableBase, SerializableDictionary).
#pragma once

#include <string_view>

#include "persistence/saveable_base.h"
#include "persistence/serializable_dictionary.h"

namespace palvex {

struct AchievementData {
  static constexpr std::string_view kTypeName = "palvex::AchievementData";
  int Value = 0;     // progress in the current stage
  int OldValue = 0;  // kept at 0
  int Stage = 0;     // the current stage; the number of stages once every one is claimed
  void Serialize(Archive& archive) {
    archive.Member("Value", Value);
    archive.Member("OldValue", OldValue);
    archive.Member("Stage", Stage);
  }
  bool operator==(const AchievementData&) const = default;
};

struct QuestData {
  static constexpr std::string_view kTypeName = "palvex::QuestData";
  int Progress = 0;
  bool GettingReward = false;  // the reward has been claimed
  void Serialize(Archive& archive) {
    archive.Member("Progress", Progress);
    archive.Member("GettingReward", GettingReward);
  }
  bool operator==(const QuestData&) const = default;
};

using QuestTable = SerializableDictionary<int, QuestData>;

class AchievementsData final : public SaveableBase {
 public:
  static constexpr std::string_view kTypeName = "palvex::AchievementsData";
  AchievementsData() : SaveableBase(kTypeName) {}

  SerializableDictionary<int, AchievementData> Achievements;

  void InitDefaultData() override { Achievements.Clear(); }
  void Serialize(Archive& archive) override { archive.Member("Achievements", Achievements); }
};

class DailyQuestData final : public SaveableBase {
 public:
  static constexpr std::string_view kTypeName = "palvex::DailyQuestData";
  DailyQuestData() : SaveableBase(kTypeName) {}

  bool GettingExtraReward = false;  // the extra reward of the current set has been claimed
  int RefreshTime = 0;
  QuestTable ActiveQuests;
  QuestTable ArchiveQuests;
  int ExtraRewardStep = 0;  // index into the config's ExtraReward of the next completion reward

  void InitDefaultData() override { *this = DailyQuestData(); }
  void Serialize(Archive& archive) override {
    archive.Member("GettingExtraReward", GettingExtraReward);
    archive.Member("RefreshTime", RefreshTime);
    archive.Member("ActiveQuests", ActiveQuests);
    archive.Member("ArchiveQuests", ArchiveQuests);
    archive.Member("ExtraRewardStep", ExtraRewardStep);
  }
};

}  // namespace palvex
