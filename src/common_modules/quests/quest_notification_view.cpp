/*
 * Puts the icons and texts in place before the animation starts, so the clip plays with the new
 * content; unset icons and labels are skipped, while an unset animator fails the task.
 */
#include "common_modules/quests/quest_notification_view.h"

#include "common_modules/quests/quest_ui.h"
#include "shared/engine_extensions.h"
#include "platform/assets/registry.h"
#include "platform/engine/scene_object.h"

namespace palvex {

pv::Task<void> QuestNotificationView::Show(NotificationType type, TaskData data, int stage) {
  bool achievement = type == NotificationType::Achievement;
  quest_ui::SetShown(_dailyIcon, !achievement);
  quest_ui::SetShown(_achievementIcon, achievement);
  if (_header) _header->SetText(std::string(achievement ? kAchievementHeader : kDailyHeader));
  if (_description) _description->SetText(FormatDescription(data, stage));
  if (!_animator) throw std::runtime_error("QuestNotificationView::Show(): the field '_animator' is not set");
  // The local copy keeps the code after the wait off the view's own fields, and the handle is
  // tested again because the animator may be gone by then.
  pv::Handle<pv::anim::Animator> animator = _animator;
  co_await EngineExtensions::PlayAwaitable(*animator, "Appear");
  if (animator) animator->Play("Empty");
}

}  // namespace palvex

PV_REGISTER_COMPONENT(palvex::QuestNotificationView, "QuestNotificationView");
