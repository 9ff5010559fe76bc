// The daily draw, claims and the save files' format, on configurations written here.
#include <gtest/gtest.h>

#include <set>

#include "common/test_engine.h"
#include "common_modules/quests/quest_data_providers.h"

namespace palvex {
namespace {

// Only the id varies; the condition and reward are fixed filler, as the draw tests look at ids and
// weights.
TaskData Task(int id) {
  TaskData task;
  task.Id = id;
  task.ConditionData = {{3}};
  task.RewardData = {{"coins", 10}};
  return task;
}

// Mind the order: the pairs hold the id first, but an item takes its weight first. {2, 9} is task
// 2 with weight 9.
CategoryData Category(int size, std::vector<std::pair<int, int>> idsAndWeights) {
  CategoryData category{size, {}};
  for (auto [id, weight] : idsAndWeights) category.Items.push_back({weight, Task(id)});
  return category;
}

TEST(DailyDraw, TwoOfTwoAlwaysYieldsBothAndTheWeightsOnlyDecideTheOrder) {
  DailyQuestsConfig config;
  config.Categories = {Category(2, {{1, 1}, {2, 9}})};
  DailyTaskDataProvider provider(config);
  // A fixed seed makes the 400 draws repeatable, so the bounds below cannot fail by chance from
  // run to run.
  provider.Seed(7);
  int secondFirst = 0;
  for (int i = 0; i < 400; ++i) {
    std::vector<int> ids = provider.GetTasks({}).Keys();
    ASSERT_EQ(std::set<int>(ids.begin(), ids.end()), (std::set<int>{1, 2}));
    secondFirst += ids.front() == 2;
  }
  // Weight 9 of 10: the second task comes first about nine times in ten.
  EXPECT_GT(secondFirst, 320);
  // About 360 of 400 are expected, with a standard deviation of 6, so both bounds lie well outside
  // normal spread. The upper one also demands that the lighter task comes first at least six
  // times.
  EXPECT_LT(secondFirst, 395);
}

TEST(DailyDraw, CategoriesFillInOrderWithDistinctTasks) {
  DailyQuestsConfig config;
  // Task 1 is listed twice, yet may appear once in a set. The first two places belong to the first
  // category and the third to the second, whose only task is 10.
  config.Categories = {Category(2, {{1, 1}, {1, 5}, {2, 1}, {3, 1}}), Category(1, {{10, 1}})};
  DailyTaskDataProvider provider(config);
  for (int i = 0; i < 50; ++i) {
    QuestTable set = provider.GetTasks({});
    std::vector<int> ids = set.Keys();
    ASSERT_EQ(ids.size(), 3u);
    EXPECT_NE(ids[0], ids[1]);
    EXPECT_EQ(ids[2], 10);
    EXPECT_EQ(set[ids[0]], QuestData{});
  }
}

TEST(DailyDraw, ConfigurationsThatCannotBeFilledAreErrorsNotEndlessDraws) {
  struct Case {
    const char* what;
    std::vector<CategoryData> categories;
  };
  // The second row has enough items but only one distinct id, and the third has two ids of which
  // one has weight 0. Redrawing until two different tasks turned up would never finish on either.
  const Case cases[] = {
      {"fewer items than the size", {Category(3, {{1, 1}, {2, 1}})}},
      {"one task listed twice", {Category(2, {{1, 1}, {1, 1}})}},
      {"a task that can never be drawn", {Category(2, {{1, 1}, {2, 0}})}},
  };
  for (const Case& c : cases) {
    DailyQuestsConfig config;
    config.Categories = c.categories;
    DailyTaskDataProvider provider(config);
    // Caught by hand so that the message can be compared and the failing row named.
    try {
      provider.GetTasks({});
      ADD_FAILURE() << c.what << ": no error";
    } catch (const std::runtime_error& error) {
      EXPECT_STREQ(error.what(), "Not enough tasks in the category") << c.what;
    }
  }
  DailyQuestsConfig repeated;
  // Each category can be filled by itself, but both yield task 1, and a set cannot hold an id
  // twice. The error type differs from the one for a category that runs short.
  repeated.Categories = {Category(1, {{1, 1}}), Category(1, {{1, 1}})};
  EXPECT_THROW(DailyTaskDataProvider(repeated).GetTasks({}), std::invalid_argument);
}

class DailyClaims : public ::testing::Test {
 protected:
  // The members are declared in the order they depend on each other: the folder, then the
  // configuration and the saves, then the provider built from both.
  DailyClaims() : saves(dir.path()), provider(saves, config) {
    config.ExtraReward = {{"coins", 1}, {"keys", 2}};
    saves.RegisterSaveable(DailyQuestData{}).RegisterSaveable(AchievementsData{});
    provider.data().ActiveQuests.Add(5, QuestData{});
  }
  pv::testing::TempDir dir;
  DailyQuestsConfig config;
  DataContainer saves;
  DailyQuestsDataProvider provider;
};

TEST_F(DailyClaims, EachRewardIsClaimedOnceAndTheExtraRewardStepWraps) {
  EXPECT_TRUE(provider.TryGetReward(5));
  EXPECT_FALSE(provider.TryGetReward(5));
  EXPECT_FALSE(provider.TryGetReward(6));  // not active
  EXPECT_TRUE(provider.TryGetExtraReward());
  EXPECT_FALSE(provider.TryGetExtraReward());
  // There are two extra rewards, so the step goes from 0 to 1 and then back to 0.
  EXPECT_EQ(provider.data().ExtraRewardStep, 1);
  provider.data().GettingExtraReward = false;  // a new set
  EXPECT_TRUE(provider.TryGetExtraReward());
  EXPECT_EQ(provider.data().ExtraRewardStep, 0);
}

TEST_F(DailyClaims, RecordsAreWrittenInTheirFileFormat) {
  provider.data().RefreshTime = 1700000000;
  provider.data().ActiveQuests.Find(5)->Progress = 2;
  AchievementDataProvider achievements(saves);
  achievements.AddAchievement(3, {4, 0, 1});
  EXPECT_THROW(achievements.AddAchievement(3, {}), std::logic_error);
  // The whole text is compared, so a change to a name, the field order or the indentation fails
  // here. The values 4, 0, 1 also show that the refused second record left the first untouched.
  EXPECT_EQ(saves.GetData<AchievementsData>().SerializeData(), R"({
  "$type": "palvex::AchievementsData",
  "Achievements": {
    "$type": "palvex::SerializableDictionary<int,palvex::AchievementData>",
    "3": {
      "$type": "palvex::AchievementData",
      "Value": 4,
      "OldValue": 0,
      "Stage": 1
    }
  }
})");
  EXPECT_EQ(provider.data().SerializeData(), R"({
  "$type": "palvex::DailyQuestData",
  "GettingExtraReward": false,
  "RefreshTime": 1700000000,
  "ActiveQuests": {
    "$type": "palvex::SerializableDictionary<int,palvex::QuestData>",
    "5": {
      "$type": "palvex::QuestData",
      "Progress": 2,
      "GettingReward": false
    }
  },
  "ArchiveQuests": {
    "$type": "palvex::SerializableDictionary<int,palvex::QuestData>"
  },
  "ExtraRewardStep": 0
})");
  saves.Save();
  // A second container on the same folder has to get the progress of 2 from what Save() wrote, not
  // from memory.
  DataContainer again(dir.path());
  again.RegisterSaveable(DailyQuestData{});
  EXPECT_EQ(again.GetData<DailyQuestData>().ActiveQuests[5].Progress, 2);
}

}  // namespace
}  // namespace palvex
