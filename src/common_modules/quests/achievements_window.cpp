/*
 * ShowWithData borrows a pooled row per config, notes the indices of claimable rows, shows the
 * window and then sets the scroll position. Rows stay borrowed until ReturnRows, run once hiding
 * has finished or when the next showing begins. Construct must come first, as it supplies the pool
 * and the saved progress.
 */
#include "common_modules/quests/achievements_window.h"

#include "shared/engine_extensions.h"
#include "platform/assets/registry.h"
#include "platform/engine/scene_object.h"

namespace palvex {

void AchievementsWindow::Construct(AchievementItemMemoryPool& itemMemoryPool, AchievementDataProvider& achievementDataProvider) {
  _itemMemoryPool = &itemMemoryPool;
  _achievementDataProvider = &achievementDataProvider;
}

void AchievementsWindow::Awake() {
  if (_backButton) backClicked_ = pv::ScopedConnection(_backButton->clicked, [this] { BackButtonListener(); });
}

void AchievementsWindow::ShowWithData(const std::vector<TaskData>& configs) {
  ReturnRows();  // rows of an earlier showing that was not closed
  _readyToGetRewardItems.clear();
  pv::canvas::RectTransform* content = _achievementsRect ? _achievementsRect->content.get() : nullptr;
  for (const TaskData& config : configs) {
    const AchievementData* saved = _achievementDataProvider->TryGetAchievement(config.Id);
    AchievementData data = saved ? *saved : AchievementData{};
    AchievementItem& row = _itemMemoryPool->Spawn(data, config);
    EngineExtensions::SetParentWithResetPosition(row.transform(), content ? &content->transform() : nullptr);
    _listItems.push_back(&row);
    // With 3 stages, Stage 2 is the last open one and 3 means all claimed, so StageTarget is asked
    // only for an existing stage. The cast to int makes an empty list give -1, not a huge unsigned
    // number.
    bool stageLeft = data.Stage <= int(config.ConditionData.size()) - 1;
    if (stageLeft && data.Value >= StageTarget(config, data.Stage)) _readyToGetRewardItems.push_back(int(_listItems.size()) - 1);
  }
  Show();
  if (!content) return;
  if (_readyToGetRewardItems.empty()) {
    content->SetAnchoredPosition({0, 0});
    return;
  }
  auto* rowRect = _listItems[_readyToGetRewardItems.front()]->sceneObject().GetComponent<pv::canvas::RectTransform>();
  if (rowRect) {
    pv::Vec2 offset = EngineExtensions::FitIntoView(*_achievementsRect, *rowRect);
    // A list that doesn't scroll sideways keeps its x.
    content->SetAnchoredPosition({_achievementsRect->horizontal ? offset.x : content->anchoredPosition().x, offset.y});
  }
  // The row scrolled to leaves the list, which then holds only the other claimable rows.
  _readyToGetRewardItems.erase(_readyToGetRewardItems.begin());
}

pv::Task<void> AchievementsWindow::BackButtonListener() {
  // The window may be destroyed during the wait, so the handle is checked before members are
  // touched.
  pv::Handle<AchievementsWindow> self = pv::HandleOf(*this);
  co_await HideAwaitable();
  if (self) ReturnRows();
}

void AchievementsWindow::ReturnRows() {
  for (AchievementItem* row : _listItems) _itemMemoryPool->Despawn(*row);
  _listItems.clear();
}

}  // namespace palvex

PV_REGISTER_COMPONENT(palvex::AchievementsWindow, "AchievementsWindow");
