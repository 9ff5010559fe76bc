/*
 * Each tick compares the clock with the saved RefreshTime, and a due draw rewrites the
 * DailyQuestData record in place. The daily window never sees that record: it gets a snapshot
 * joined from it and the config. Initialize leads both the tick and the window's own request to
 * RefreshQuests, and Dispose undoes both.
 */
#include "common_modules/quests/quest_services.h"

#include <algorithm>
#include <chrono>

#include "shared/date_time_extensions.h"

namespace palvex {

namespace {
int NowUtc() { return DateTimeExtensions::ToUnixTime(std::chrono::system_clock::now()); }
}  // namespace

DailyQuestService::DailyQuestService(DailyTaskDataProvider& taskDataProvider, const DailyQuestsConfig& config,
                                     EngineEventsBroadcaster& broadcaster, DailyQuestWindow& window, DataContainer& dataContainer)
    : taskDataProvider_(taskDataProvider), config_(config), broadcaster_(broadcaster), window_(pv::HandleOf(window)), dataContainer_(dataContainer) {}

void DailyQuestService::Initialize() {
  tick_ = pv::ScopedConnection(broadcaster_.OnTick, [this] { EngineEventsOnTick(); });
  if (window_) refresh_ = window_->RefreshQuests.Subscribe([this] { RefreshQuests(); });
}

void DailyQuestService::Dispose() {
  tick_.Disconnect();
  if (window_) window_->RefreshQuests.Unsubscribe(refresh_);
  refresh_ = 0;
}

void DailyQuestService::EngineEventsOnTick() {
  if (NowUtc() >= data().RefreshTime) RefreshQuests();
}

void DailyQuestService::RefreshQuests() {
  DailyQuestData& record = data();
  record.GettingExtraReward = false;
  // Counted from now, not from the old deadline, so a long absence costs one draw: with an
  // interval of 100, a deadline of 1000 met at 1250 moves to 1350.
  record.RefreshTime = NowUtc() + config_.RefreshInterval;
  // Copied before the draw, because the next line replaces the active set.
  record.ArchiveQuests = record.ActiveQuests;
  record.ActiveQuests = taskDataProvider_.GetTasks(record.ArchiveQuests);
  // A closed window is skipped, since ShowWindow collects fresh data when it opens.
  if (window_ && window_->IsOpened()) window_->UpdateWindowData(CollectDataFromWindow());
}

DailyQuestWindowData DailyQuestService::CollectDataFromWindow() const {
  const DailyQuestData& record = data();
  DailyQuestWindowData windowData;
  for (const auto& [taskId, quest] : record.ActiveQuests) {
    const TaskData& task = config_.GetTaskById(taskId);
    QuestItemData item;
    item.Name = task.MetaData.Name;
    item.Description = FormatDescription(task, 0);
    if (!task.RewardData.empty()) item.Reward = task.RewardData.front();
    item.Progress = quest.Progress;
    item.Target = StageTarget(task, 0);
    item.IsGettingReward = quest.GettingReward;
    item.QuestId = taskId;
    if (item.Progress >= item.Target) ++windowData.CompletedQuests;
    windowData.QuestItems.push_back(std::move(item));
  }
  // Without this test the clamp's upper bound would be -1, below its lower one. The clamp covers a
  // saved step past the list's end: step 5 with 3 rewards reads index 2.
  if (!config_.ExtraReward.empty()) {
    windowData.ExtraReward = config_.ExtraReward[std::clamp(record.ExtraRewardStep, 0, int(config_.ExtraReward.size()) - 1)];
  }
  windowData.RefreshTime = record.RefreshTime;
  windowData.GettingExtraReward = record.GettingExtraReward;
  return windowData;
}

void DailyQuestService::ShowWindow() {
  if (window_) window_->ShowWithData(CollectDataFromWindow());
}

void AchievementsService::ShowWindow() {
  if (window_) window_->ShowWithData(config_.TasksData);
}

}  // namespace palvex
