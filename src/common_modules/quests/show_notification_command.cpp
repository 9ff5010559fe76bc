/*
 * Plays announcements one at a time from a queue. ShowNotification drops repeats and starts the
 * playing coroutine if none runs; a running one keeps draining the queue, so goals added while it
 * waits need no second start.
 */
#include "common_modules/quests/show_notification_command.h"

#include <algorithm>
#include <exception>

#include "platform/engine/log.h"

namespace palvex {

ShowNotificationCommand::ShowNotificationCommand(QuestNotificationView& view) : _questNotificationView(pv::HandleOf(view)) {}

void ShowNotificationCommand::ShowNotification(NotificationType type, const TaskData& cfg, int stage) {
  std::vector<int>& announced = type == NotificationType::Achievement ? _showAchievementNotifications : _showDailyNotifications;
  if (std::find(announced.begin(), announced.end(), cfg.Id) != announced.end()) return;
  // Recorded before it is shown, so an announcement that fails or finds no view is not queued
  // again.
  announced.push_back(cfg.Id);
  _notificationQueue.push({cfg, type, stage});
  if (!_isPlayable) PlayNotification();
}

pv::Task<void> ShowNotificationCommand::PlayNotification() {
  // Tested after each wait and before any member is touched, since the command may be gone by
  // then.
  pv::Handle<ShowNotificationCommand> self(this, lifetime_);
  _isPlayable = true;
  while (self && !_notificationQueue.empty()) {
    NotificationData next = std::move(_notificationQueue.front());
    _notificationQueue.pop();
    QuestNotificationView* view = _questNotificationView.get();
    if (!view) continue;  // the view's scene has gone: nothing can show it
    try {
      co_await view->Show(next.Type, next.Data, next.Stage);
    } catch (const std::exception& error) {
      pv::log::Error(std::string("ShowNotificationCommand: the notification could not be shown: ") + error.what());
    }
  }
  if (self) _isPlayable = false;
}

}  // namespace palvex
