// QuestNotificationView: the pop-up that announces a reached goal, "ACHIEVEMENT UNLOCKED" or
// "MISSION UNLOCKED" with the icon of its kind and the task's description for the reached stage.
// Its animator plays "Appear" (the whole announcement) and then rests in "Empty".
// Editor-set fields: "_description", "_header", "_animator", "_dailyIcon", "_achievementIcon".
// Depends on platform/canvas, platform/anim, platform/tasks, quest_window_data.h.
#pragma once

#include "common_modules/quests/quest_window_data.h"
#include "platform/anim/animator.h"
#include "platform/assets/fields.h"
#include "platform/canvas/text_label.h"
#include "platform/engine/component.h"
#include "platform/tasks/task.h"

namespace palvex {

class QuestNotificationView : public pv::Component {
 public:
  static constexpr std::string_view kAchievementHeader = "ACHIEVEMENT UNLOCKED";
  static constexpr std::string_view kDailyHeader = "MISSION UNLOCKED";

  // Shows the announcement and ends when its "Appear" has played. Fails when the animator has no
  // "Appear" clip.
  pv::Task<void> Show(NotificationType type, TaskData data, int stage);

  void VisitFields(pv::assets::FieldReader& f) {
    f("_description", _description)("_header", _header)("_animator", _animator)("_dailyIcon", _dailyIcon)(
        "_achievementIcon", _achievementIcon);
  }

 private:
  pv::Handle<pv::canvas::TextLabel> _description;
  pv::Handle<pv::canvas::TextLabel> _header;
  pv::Handle<pv::anim::Animator> _animator;
  pv::Handle<pv::SceneObject> _dailyIcon;
  pv::Handle<pv::SceneObject> _achievementIcon;
};

}  // namespace palvex
