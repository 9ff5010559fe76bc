/*
 * Draws a quest set and takes it down again. Showing and updating both return the current rows to
 * the pool before new ones are spawned, so `_listItems` tracks the rows now in use. A tick
 * connection made while drawing keeps the countdown current until the back button's hide
 * completes, the window is destroyed or the broadcaster is disposed. Construct has to run before
 * the first drawing, since the pool is used without a check.
 */
#include "common_modules/quests/daily_quest_window.h"

#include <chrono>

#include "shared/date_time_extensions.h"
#include "shared/engine_extensions.h"
#include "platform/assets/registry.h"
#include "platform/engine/scene_object.h"

namespace palvex {

void DailyQuestWindow::Construct(EngineEventsBroadcaster& engineEventsBroadcaster, DailyQuestItemMemoryPool& dailyQuestItemMemoryPool,
                                 ClaimExtraRewardCommand& claimExtraRewardCommand) {
  _engineEventsBroadcaster = &engineEventsBroadcaster;
  _dailyQuestItemMemoryPool = &dailyQuestItemMemoryPool;
  _claimExtraRewardCommand = &claimExtraRewardCommand;
  // The window can outlive the broadcaster. Clearing the pointer here makes a later
  // FollowTick(true) do nothing instead of connecting to a disposed object.
  broadcasterDisposed_ = pv::ScopedConnection(engineEventsBroadcaster.OnDispose, [this] {
    tick_.Disconnect();
    followingTick_ = false;
    broadcasterDisposed_.Disconnect();  // safe while the event raises
    _engineEventsBroadcaster = nullptr;
  });
}

void DailyQuestWindow::Awake() {
  if (_backButton) backClicked_ = pv::ScopedConnection(_backButton->clicked, [this] { OnBackButtonClick(); });
  if (_missionsResetButton) resetClicked_ = pv::ScopedConnection(_missionsResetButton->clicked, [this] { OnResetMissionButtonClick(); });
  if (_extraRewardContainer) {
    extraClaimed_ = pv::ScopedConnection(_extraRewardContainer->ClaimExtraReward, [this](const RewardData& r) { OnClaimExtraReward(r); });
  }
}

void DailyQuestWindow::OnDestroy() {
  // The callbacks capture `this`, so every connection is cut before the window goes away.
  for (pv::ScopedConnection* connection : {&backClicked_, &resetClicked_, &extraClaimed_, &tick_, &broadcasterDisposed_}) {
    connection->Disconnect();
  }
}

void DailyQuestWindow::ShowWithData(const DailyQuestWindowData& windowData) {
  ReturnRows();  // rows of an earlier showing that was not closed
  DrawWindow(windowData);
  _isOpened = true;
  Show();
}

void DailyQuestWindow::DrawWindow(const DailyQuestWindowData& windowData) {
  // Stored before the tick is followed and the timer drawn, because DrawTimer reads it.
  _refreshTime = windowData.RefreshTime;
  FollowTick(true);
  DrawTimer();
  if (_extraRewardContainer) {
    _extraRewardContainer->DrawContainer(windowData.ExtraReward, windowData.CompletedQuests, int(windowData.QuestItems.size()),
                                         windowData.GettingExtraReward);
  }
  pv::canvas::RectTransform* content = _tasksRect ? _tasksRect->content.get() : nullptr;
  for (const QuestItemData& item : windowData.QuestItems) {
    DailyQuestItem& row = _dailyQuestItemMemoryPool->Spawn(item);
    // Spawn has already drawn the row by now; this only places it under the list's content, or
    // under no parent when there is none.
    EngineExtensions::SetParentWithResetPosition(row.transform(), content ? &content->transform() : nullptr);
    _listItems.push_back(&row);
  }
}

void DailyQuestWindow::UpdateWindowData(const DailyQuestWindowData& windowData) {
  ReturnRows();
  DrawWindow(windowData);
}

void DailyQuestWindow::DrawTimer() {
  if (!_timerLabel) return;
  int now = DateTimeExtensions::ToUnixTime(std::chrono::system_clock::now());
  // The label gets the seconds left: a refresh time of 1000090 at 1000000 passes 90.
  _timerLabel->SetText(DateTimeExtensions::ToHhMmSs(_refreshTime - now));
}

pv::Task<void> DailyQuestWindow::OnBackButtonClick() {
  pv::Handle<DailyQuestWindow> self = pv::HandleOf(*this);
  // Cleared before the await, so IsOpened is already false during the closing animation, while
  // rows and countdown stay until it ends. If hiding throws, the steps after it are skipped and
  // the rows remain listed until the next ReturnRows.
  _isOpened = false;
  co_await HideAwaitable();
  if (!self) co_return;
  FollowTick(false);
  ReturnRows();
}

void DailyQuestWindow::OnClaimExtraReward(const RewardData& rewardData) {
  pv::Transform* icon = _currentMoneyIcon ? &_currentMoneyIcon->transform() : nullptr;
  _claimExtraRewardCommand->Execute(rewardData, icon, icon);
}

// Once only: a new set drawn while the window is open does not follow the tick a second time.
void DailyQuestWindow::FollowTick(bool follow) {
  if (!follow) {
    tick_.Disconnect();
    followingTick_ = false;
  } else if (_engineEventsBroadcaster && !followingTick_) {
    tick_ = pv::ScopedConnection(_engineEventsBroadcaster->OnTick, [this] { DrawTimer(); });
    followingTick_ = true;
  }
}

void DailyQuestWindow::ReturnRows() {
  for (DailyQuestItem* row : _listItems) _dailyQuestItemMemoryPool->Despawn(*row);
  // Emptying the list keeps a row from being despawned twice, so calling this again without new
  // rows does nothing.
  _listItems.clear();
}

}  // namespace palvex

PV_REGISTER_COMPONENT(palvex::DailyQuestWindow, "DailyQuestWindow");
