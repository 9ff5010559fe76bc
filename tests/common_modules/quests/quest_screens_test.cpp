// The quest module's example built from its templates: daily sets, counters and announcements,
// and the screens driven by pointer input.
#include <gtest/gtest.h>

#include <chrono>

#include "common_modules/quests/achievements_window.h"
#include "common_modules/quests/daily_quest_window.h"
#include "common_modules/quests/events_logger.h"
#include "common_modules/quests/progress_counters.h"
#include "common_modules/quests/quest_save_data.h"
#include "common_modules/quests/show_notification_command.h"
#include "shared/date_time_extensions.h"
#include "platform/canvas/rect_transform.h"
#include "support/quest_stage.h"

namespace palvex::testing {
namespace {

// Wall-clock time in whole seconds, the scale RefreshTime is kept in. Running game time with
// stage.Seconds() does not move it forward by the same amount.
int Now() { return DateTimeExtensions::ToUnixTime(std::chrono::system_clock::now()); }

const char* kNotification = "Canvas/QuestNotification/Banner";
const char* kAchievementsRows = "Canvas/AchievementsWindow/Root/Panel/List/Content";
const char* kDailyRows = "Canvas/DailyQuestWindow/Root/Panel/List/Content";
const char* kExtra = "Canvas/DailyQuestWindow/Root/Panel/Extra";

class QuestScreens : public ::testing::Test {
 protected:
  QuestScreens() { stage.Open(); }

  // A reference into the live save, so what a test writes through it is what the game reads next.
  DailyQuestData& daily() { return stage.saves().GetData<DailyQuestData>(); }
  AchievementsData& achievements() { return stage.saves().GetData<AchievementsData>(); }
  // A known set, far from its next draw.
  void UseSet(std::vector<int> ids) {
    daily().ActiveQuests.Clear();
    // Each quest starts from an empty record, with no progress. The order of the ids is also the
    // order of the rows on the daily screen.
    for (int id : ids) daily().ActiveQuests.Add(id, QuestData{});
    // Without a time ahead, the first frame would find a draw due and replace the set chosen here.
    daily().RefreshTime = Now() + 3600;
  }
  void Press(const char* button, int times) {
    for (int i = 0; i < times; ++i) stage.Tap(std::string("Canvas/Example/") + button);
  }
  // The rows are all named after their template: tap the one at `index`.
  void TapRow(const char* rows, int index, const char* button) { stage.Tap(RowObject(rows, index).transform().Find(button)->sceneObject()); }
  pv::SceneObject& RowObject(const char* rows, int index) { return stage.Get(rows).transform().children().at(index)->sceneObject(); }
  // The path is relative to the row, for example "Progress/Label", unlike the full canvas paths
  // that stage.Label() takes.
  std::string RowLabel(const char* rows, int index, const char* path) {
    return RowObject(rows, index).transform().Find(path)->sceneObject().GetComponent<pv::canvas::TextLabel>()->text();
  }
  // Asks for the state in the hierarchy, so a part that is on but sits under a hidden parent
  // counts as not shown.
  bool RowShows(const char* rows, int index, const char* path) {
    return RowObject(rows, index).transform().Find(path)->sceneObject().activeInHierarchy();
  }
  double coins() { return stage.profile().GetCurrencyCount("coins"); }

  QuestStage stage;
};

TEST_F(QuestScreens, AFreshSaveDrawsASetOnTheFirstFrameAndTheNextOneAnIntervalLater) {
  stage.Frames();
  DailyQuestData& record = daily();
  ASSERT_EQ(record.ActiveQuests.Count(), 3);  // two of the first category, one of the second
  // Now() is read again after the draw and counts whole seconds, hence the two seconds of slack.
  EXPECT_NEAR(record.RefreshTime, Now() + 86400, 2);
  // A copy, because the record is live and the second draw below replaces its quests.
  QuestTable first = record.ActiveQuests;
  // Used as a marker: a draw clears this flag, so finding it still set three frames later shows
  // that no draw took place.
  record.GettingExtraReward = true;
  stage.Frames(3);
  EXPECT_EQ(record.ActiveQuests.Keys(), first.Keys());  // not due yet
  EXPECT_TRUE(record.GettingExtraReward);

  // One second in the past makes the next set due on the following frame.
  record.RefreshTime = Now() - 1;
  record.ExtraRewardStep = 2;
  stage.Frames();
  EXPECT_EQ(record.ArchiveQuests.Keys(), first.Keys());
  EXPECT_FALSE(record.GettingExtraReward);
  EXPECT_EQ(record.ExtraRewardStep, 2);  // completion rewards go on in turn across sets
  EXPECT_NEAR(record.RefreshTime, Now() + 86400, 2);
}

TEST_F(QuestScreens, EventsAdvanceGoalsAndEachIsAnnouncedOnceInTurn) {
  // Quest 101 counts LogTestType and has a goal of 2. Quest 201 does not count that event, so it
  // must stay at 0 throughout.
  UseSet({101, 201});
  Press("LogTestType", 2);  // daily 101 reaches 2
  ASSERT_TRUE(stage.IsShown(kNotification));
  EXPECT_EQ(stage.Label(std::string(kNotification) + "/Header"), "MISSION UNLOCKED");
  EXPECT_EQ(stage.Label(std::string(kNotification) + "/Description"), "Press green + 2 times");
  EXPECT_TRUE(stage.IsShown(std::string(kNotification) + "/DailyIcon"));
  // The third press takes 101 to 3, but it was announced at 2, so the achievement is the only
  // entry added to the queue.
  Press("LogTestType", 1);  // achievement 1 reaches 3 while the first still plays: it waits
  auto& command = stage.Resolve<ShowNotificationCommand>();
  EXPECT_EQ(command.queued(), 1u);
  // Long enough for the first announcement to end and the waiting one to take its place; the same
  // wait again empties the banner.
  stage.Seconds(2.5);
  EXPECT_EQ(stage.Label(std::string(kNotification) + "/Header"), "ACHIEVEMENT UNLOCKED");
  EXPECT_EQ(stage.Label(std::string(kNotification) + "/Description"), "Press green + 3 times");
  stage.Seconds(2.5);
  EXPECT_FALSE(stage.IsShown(kNotification));
  EXPECT_FALSE(command.isPlayable());

  // Progress goes on past the target; reaching it again in this run is not announced again.
  achievements().Achievements.Find(1)->Value = 0;
  // Starting from 0, four presses cross the achievement's goal of 3 a second time within the same
  // run.
  Press("LogTestType", 4);
  EXPECT_EQ(achievements().Achievements[1].Value, 4);
  // All presses count, past the goal of 2 as well: 2 + 1 + 4 = 7.
  EXPECT_EQ(daily().ActiveQuests[101].Progress, 7);
  EXPECT_EQ(daily().ActiveQuests[201].Progress, 0);
  EXPECT_FALSE(stage.IsShown(kNotification));
  EXPECT_EQ(command.queued(), 0u);
}

// One engine at a time: the runs come one after the other on one data folder.
TEST(QuestRestart, AGoalReachedAgainAfterARestartIsAnnouncedAgain) {
  // Declared outside the loop so that it outlives both stages, and the second run loads what the
  // first one saved.
  pv::testing::TempDir data;
  for (int run = 0; run < 2; ++run) {
    QuestStage stage({.dataDirectory = data.path()});
    stage.Open();
    stage.Frames();
    // The first run may have no entry yet, so the pointer is checked. The second finds the saved 3
    // and must go back to 0 to reach the goal again.
    if (AchievementData* saved = stage.saves().GetData<AchievementsData>().Achievements.Find(1)) saved->Value = 0;
    DailyQuestData& daily = stage.saves().GetData<DailyQuestData>();
    daily.ActiveQuests.Clear();  // no daily quest of the event: only the achievement is announced
    daily.RefreshTime = Now() + 3600;
    for (int i = 0; i < 3; ++i) stage.Tap("Canvas/Example/LogTestType");
    EXPECT_EQ(stage.saves().GetData<AchievementsData>().Achievements[1].Value, 3);
    // Within one run a repeated goal stays silent, so this banner in run 1 shows that the memory
    // of what was announced does not survive a restart.
    EXPECT_EQ(stage.Label(std::string(kNotification) + "/Header"), "ACHIEVEMENT UNLOCKED") << "run " << run;
  }
}

TEST_F(QuestScreens, ARewritingTriggerReplacesTheProgress) {
  TaskData task;
  task.Id = 77;
  // With this set, a value takes the place of the stored one: 3 and then 5 leave 5, where adding
  // would give 8. The goal of 4 does not cap it either.
  task.TriggerData.Rewrite = true;
  task.ConditionData = {{4}};
  auto& counter = stage.Resolve<AchievementProgressCounter>();
  counter.UpdateOnValue(task, 3);
  counter.UpdateOnValue(task, 5);
  EXPECT_EQ(achievements().Achievements[77].Value, 5);
}

TEST_F(QuestScreens, AnEventWithoutAnAchievementStopsBeforeTheDailyQuests) {
  AchievementsConfig none;
  DailyQuestsConfig dailyConfig;
  CategoryItemData item;
  item.TaskData.Id = 101;
  item.TaskData.TriggerData.EventType = EventType::TestType;
  item.TaskData.ConditionData = {{2}};
  dailyConfig.Categories = {{1, {item}}};
  UseSet({101});
  // The counters come from the stage, so progress lands in the save that daily() reads, while both
  // configs are the local ones above.
  EventsLogger logger(stage.Resolve<DailyQuestProgressCounter>(), stage.Resolve<AchievementProgressCounter>(), none, dailyConfig);
  // The missing achievement throws before the daily quests are reached, so 101 stays at 0 although
  // its trigger matches the event.
  EXPECT_THROW(logger.LogEvent(EventType::TestType), std::runtime_error);
  EXPECT_EQ(daily().ActiveQuests[101].Progress, 0);
  // Unlike LogEvent, this call does not throw when no achievement matches.
  logger.LogEventWithParameter(EventType::TestType, 4);  // no parameter list: nothing counts
  EXPECT_EQ(daily().ActiveQuests[101].Progress, 0);
  // The logger is already built, yet it sees this edit, so it works on the config it was given and
  // not on a copy. The config must outlive it.
  dailyConfig.Categories[0].Items[0].TaskData.TriggerData.Parameters = {4};
  logger.LogEventWithParameter(EventType::TestType, 4);
  // The parameter only selects the quests: a matching 4 adds one step, not four.
  EXPECT_EQ(daily().ActiveQuests[101].Progress, 1);
}

TEST_F(QuestScreens, TheAchievementsScreenOpensAtTheFirstClaimableRow) {
  stage.Tap("Canvas/Example/Achievements");
  stage.Seconds(0.3);
  ASSERT_TRUE(stage.IsShown("Canvas/AchievementsWindow/Root"));
  // Kept across closing and reopening the screen, which relies on the list's content object
  // staying the same.
  auto& content = *stage.Get(kAchievementsRows).GetComponent<pv::canvas::RectTransform>();
  EXPECT_EQ(stage.Resolve<AchievementsWindow>().listItems().size(), 3u);
  // Nothing is claimable in a fresh save, so the list stays at its top.
  EXPECT_EQ(content.anchoredPosition(), pv::Vec2(0, 0));
  EXPECT_EQ(RowLabel(kAchievementsRows, 1, "Description"), "Press purple + 5 times");
  EXPECT_EQ(RowLabel(kAchievementsRows, 1, "Progress/Label"), "0/5");
  EXPECT_TRUE(RowShows(kAchievementsRows, 1, "ClaimDisabled"));
  stage.Tap("Canvas/AchievementsWindow/Root/Panel/Back");
  stage.Seconds(0.3);
  EXPECT_FALSE(stage.IsShown("Canvas/AchievementsWindow/Root"));
  // Closing empties the window's list of items, so the next opening fills it from the save again.
  EXPECT_EQ(stage.Resolve<AchievementsWindow>().listItems().size(), 0u);

  AchievementDataProvider& saved = stage.Resolve<AchievementDataProvider>();
  // A value of 1 is enough to make the third achievement claimable, which gives the next opening a
  // row to scroll to.
  saved.AddAchievement(3, {1, 0, 0});
  stage.Tap("Canvas/Example/Achievements");
  stage.Seconds(0.3);
  EXPECT_GT(content.anchoredPosition().y, 0);  // scrolled down towards the third row
  EXPECT_TRUE(RowShows(kAchievementsRows, 2, "Claim"));
}

TEST_F(QuestScreens, ClaimingTheLastStageShowsCompletedAndReportsIt) {
  AchievementDataProvider& saved = stage.Resolve<AchievementDataProvider>();
  // The fields are set in the order value 20, then 0, then stage 1. Stages count from 0, so stage
  // 1 is the second and last, with a goal of 20.
  saved.AddAchievement(2, {20, 0, 1});  // the last of two stages reached
  stage.Tap("Canvas/Example/Achievements");
  stage.Seconds(0.3);
  TapRow(kAchievementsRows, 1, "Claim");
  EXPECT_EQ(coins(), 250);
  // The claim resets the value and moves the stage to 2, one past the last, which is how a
  // finished achievement is stored.
  EXPECT_EQ(achievements().Achievements[2], (AchievementData{0, 0, 2}));
  EXPECT_EQ(RowLabel(kAchievementsRows, 1, "Description"), "Completed");
  EXPECT_FALSE(RowShows(kAchievementsRows, 1, "Progress"));
  EXPECT_TRUE(RowShows(kAchievementsRows, 1, "DisabledProgress"));
  // The saved value is 0 by now, so the label shows the last stage's goal on both sides and not
  // the stored progress.
  EXPECT_EQ(RowLabel(kAchievementsRows, 1, "DisabledProgress/Label"), "20/20");
  EXPECT_TRUE(RowShows(kAchievementsRows, 1, "Complete"));
  EXPECT_FALSE(RowShows(kAchievementsRows, 1, "Claim"));
  EXPECT_EQ(achievements().Achievements[3].Value, 1);  // CompleteAchievement was logged
}

TEST_F(QuestScreens, DailyRowsPayOnceAndTheExtraRewardNeedsTheWholeSet) {
  UseSet({101, 201});
  // Far enough past the goal to tell the label from the bar: the label stops at 2/2 while the bar
  // is filled to 5 / 2 = 2.5 times its width.
  Press("LogTestType", 5);  // 101: 5 of 2
  // Time for the announcements of the quest and of the achievement reached by the same presses to
  // play one after the other.
  stage.Seconds(5);
  stage.Tap("Canvas/Example/DailyQuests");
  stage.Seconds(0.3);
  ASSERT_TRUE(stage.IsShown("Canvas/DailyQuestWindow/Root"));
  EXPECT_EQ(RowLabel(kDailyRows, 0, "Progress/Label"), "2/2");  // past the target
  auto& bar = *RowObject(kDailyRows, 0).transform().Find("Progress")->sceneObject().GetComponent<MaskableProgress>();
  auto& filler = *RowObject(kDailyRows, 0).transform().Find("Progress/Filler")->sceneObject().GetComponent<pv::canvas::RectTransform>();
  EXPECT_NEAR(filler.size().x, bar.width() * 2.5f, 0.5f);  // filled beyond full
  EXPECT_EQ(RowLabel(kDailyRows, 1, "Progress/Label"), "0/3");
  EXPECT_FALSE(stage.IsShown(std::string(kExtra) + "/Claim"));
  EXPECT_TRUE(stage.IsShown(std::string(kExtra) + "/ClaimDisabled"));
  // Counts the quests that reached their goal: 101 has, though its reward is still unclaimed, and
  // 201 has not.
  EXPECT_EQ(stage.Label(std::string(kExtra) + "/Progress/Label"), "1/2");

  TapRow(kDailyRows, 0, "Claim");
  EXPECT_EQ(coins(), 20);
  EXPECT_TRUE(RowShows(kDailyRows, 0, "Check"));
  EXPECT_FALSE(RowShows(kDailyRows, 0, "Claim"));
  // The row no longer offers its button, so the command is run directly to show that it refuses a
  // repeated claim by itself.
  stage.Resolve<ClaimDailyQuestRewardCommand>().Execute(stage.Resolve<DailyQuestsConfig>().GetTaskById(101), nullptr, nullptr);
  EXPECT_EQ(coins(), 20);  // the second claim pays nothing

  stage.Tap("Canvas/DailyQuestWindow/Root/Panel/Back");
  stage.Seconds(0.3);
  Press("LogTestType1", 3);
  stage.Seconds(5);
  stage.Tap("Canvas/Example/DailyQuests");
  stage.Seconds(0.3);
  // 201 has reached its goal of 3 but was never claimed, so the extra reward depends on finished
  // goals and not on claimed rows.
  ASSERT_TRUE(stage.IsShown(std::string(kExtra) + "/Claim"));
  stage.Tap(std::string(kExtra) + "/Claim");
  EXPECT_EQ(coins(), 20 + 100);
  EXPECT_FALSE(stage.IsShown(std::string(kExtra) + "/Claim"));
  EXPECT_TRUE(stage.IsShown(std::string(kExtra) + "/Check"));
  stage.Resolve<ClaimExtraRewardCommand>().Execute({"coins", 100}, nullptr, nullptr);
  EXPECT_EQ(coins(), 120);
  // The first claim moved the step on by one; the refused repeat left it alone, just as it left
  // the coins.
  EXPECT_EQ(daily().ExtraRewardStep, 1);
}

// The list lays a pooled row out wider after the row was drawn: a full bar still fills the whole
// bar on the screen's first opening, and a bar past its goal the same share beyond it.
TEST_F(QuestScreens, BarsFillTheirShareOfTheLaidOutWidthOnTheFirstOpening) {
  UseSet({101, 201});
  Press("LogTestType", 2);  // 101: 2 of 2
  Press("LogTestType1", 1);  // 201: 1 of 3
  stage.Seconds(5);
  stage.Tap("Canvas/Example/DailyQuests");
  stage.Seconds(0.3);
  ASSERT_TRUE(stage.IsShown("Canvas/DailyQuestWindow/Root"));
  // Rows follow the order given to UseSet: row 0 is 101 at 2 / 2, a full bar, and row 1 is 201 at
  // 1 / 3.
  for (auto [row, share] : {std::pair{0, 1.0f}, std::pair{1, 1.0f / 3}}) {
    auto& bar = *RowObject(kDailyRows, row).transform().Find("Progress")->sceneObject().GetComponent<pv::canvas::RectTransform>();
    auto& filler = *RowObject(kDailyRows, row).transform().Find("Progress/Filler")->sceneObject().GetComponent<pv::canvas::RectTransform>();
    // Compared with the bar's size after layout, so a filler still sized for the width before
    // layout would fail here.
    EXPECT_NEAR(filler.size().x, bar.size().x * share, 0.5f) << "row " << row;
  }
}

TEST_F(QuestScreens, TheOpenDailyScreenShowsANewSetAndCountsDown) {
  UseSet({101, 201});
  stage.Tap("Canvas/Example/DailyQuests");
  stage.Seconds(0.3);
  EXPECT_EQ(stage.Label("Canvas/DailyQuestWindow/Root/Panel/Timer"), DateTimeExtensions::ToHhMmSs(daily().RefreshTime - Now()));
  // Asks for a new set at once, although UseSet put the next draw an hour ahead.
  stage.Resolve<DailyQuestWindow>().RefreshQuests.Raise();
  EXPECT_EQ(stage.Resolve<DailyQuestWindow>().listItems().size(), 3u);
  // The two old rows must not stay beside the three new ones, so the objects in the scene are
  // counted as well as the window's items.
  EXPECT_EQ(stage.Get(kDailyRows).transform().children().size(), 3u);
  stage.Frames();
  EXPECT_EQ(stage.Label("Canvas/DailyQuestWindow/Root/Panel/Timer"), DateTimeExtensions::ToHhMmSs(daily().RefreshTime - Now()));
  // UseSet left at most 3600 seconds, so a remainder this large can only come from a new draw.
  EXPECT_GT(daily().RefreshTime - Now(), 86000);
}

// Torn down in the middle of everything (a screen opening, an announcement playing), in both orders
// of scope and objects: nothing may reach a service or component that has gone.
TEST(QuestLifetime, TheExampleTearsDownWhileScreensAndAnnouncementsRun) {
  for (bool asInstance : {true, false}) {
    QuestStage stage;
    asInstance ? stage.OpenAsInstance() : stage.Open();
    stage.Frames();
    // Three presses reach the first achievement's goal, so an announcement is playing when the
    // teardown starts.
    for (int i = 0; i < 3; ++i) stage.Tap("Canvas/Example/LogTestType");
    // No time is run after this tap, so the screen is still in its opening when everything goes.
    stage.Tap("Canvas/Example/DailyQuests");
    ASSERT_TRUE(stage.IsShown("Canvas/DailyQuestWindow/Root")) << asInstance;
    // As an instance, the objects go before the scope closes; in the other pass Close() comes with
    // the objects still in place.
    if (asInstance) stage.engine().DestroyImmediate(stage.root());
    stage.Close();
    // Runs past the length of the opening and the announcement, so a step left behind by either
    // would come due here and touch what has gone.
    stage.Seconds(3);
  }
}

}  // namespace
}  // namespace palvex::testing
