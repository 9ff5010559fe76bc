// ShowNotificationCommand: announces reached goals one after another through the notification
// view, in the order they were reached; each task is announced at most once per run of the
// application (per kind, whatever its stage). The queue and the announced ids live in memory only.
// Depends on quest_notification_view.h, platform/tasks.
#pragma once

#include <queue>
#include <vector>

#include "common_modules/quests/quest_notification_view.h"
#include "common_modules/quests/quest_window_data.h"
#include "platform/di/inject.h"
#include "platform/engine/handle.h"
#include "platform/tasks/task.h"

namespace palvex {

class ShowNotificationCommand {
 public:
  using Inject = pv::di::Ctor<QuestNotificationView&>;
  explicit ShowNotificationCommand(QuestNotificationView& view);
  ShowNotificationCommand(const ShowNotificationCommand&) = delete;
  ShowNotificationCommand& operator=(const ShowNotificationCommand&) = delete;

  // Queues the announcement unless the task was announced in this run already, and starts playing
  // the queue unless it is playing.
  void ShowNotification(NotificationType type, const TaskData& cfg, int stage);

  bool isPlayable() const { return _isPlayable; }
  std::size_t queued() const { return _notificationQueue.size(); }

 private:
  // Shows the queued notifications in turn; a failing one is logged and the next one plays.
  pv::Task<void> PlayNotification();

  std::queue<NotificationData> _notificationQueue;
  std::vector<int> _showAchievementNotifications;
  std::vector<int> _showDailyNotifications;
  pv::Handle<QuestNotificationView> _questNotificationView;
  bool _isPlayable = false;
  pv::Lifetime lifetime_;  // ends with the command, so a sequence still waiting stops there
};

}  // namespace palvex
