// AchievementsWindow: the achievements screen, a scrolling list with one row per configured
// achievement (its saved progress, or a fresh unsaved one). It opens scrolled to the first row whose
// stage can be claimed, or at the top; the back button hides it and returns the rows to their pool.
// Editor-set fields: "Animator", "Root" (BaseWindow), "_achievementsRect", "_backButton".
// Depends on base_window.h, achievement_item.h, platform/canvas.
#pragma once

#include <vector>

#include "common_modules/quests/achievement_item.h"
#include "common_modules/quests/base_window.h"
#include "platform/canvas/button.h"
#include "platform/canvas/scroll_view.h"
#include "platform/di/inject.h"
#include "platform/engine/event.h"

namespace palvex {

class AchievementsWindow : public BaseWindow, public pv::di::Injected<AchievementsWindow> {
 public:
  void Construct(AchievementItemMemoryPool& itemMemoryPool, AchievementDataProvider& achievementDataProvider);
  using InjectMethod = pv::di::Method<&AchievementsWindow::Construct>;

  void ShowWithData(const std::vector<TaskData>& configs);
  pv::Task<void> BackButtonListener();

  const std::vector<AchievementItem*>& listItems() const { return _listItems; }
  const std::vector<int>& readyToGetRewardItems() const { return _readyToGetRewardItems; }

  void VisitFields(pv::assets::FieldReader& f) {
    BaseWindow::VisitFields(f);
    f("_achievementsRect", _achievementsRect)("_backButton", _backButton);
  }

 protected:
  void Awake() override;
  void OnDestroy() override { backClicked_.Disconnect(); }

 private:
  void ReturnRows();

  pv::Handle<pv::canvas::ScrollView> _achievementsRect;
  pv::Handle<pv::canvas::Button> _backButton;
  AchievementItemMemoryPool* _itemMemoryPool = nullptr;
  AchievementDataProvider* _achievementDataProvider = nullptr;
  std::vector<AchievementItem*> _listItems;
  std::vector<int> _readyToGetRewardItems;
  pv::ScopedConnection backClicked_;
};

}  // namespace palvex
