// QuestModuleInstaller: the quest module's scene installer. It expects the two quest windows, the
// notification view and the example controller in its scope's hierarchy, and the two settings
// assets bound (its optional "settingsInstaller" field binds them first). Bindings, in order:
//   achievements: AchievementDataProvider, IAchievementsService, AchievementProgressCounter
//     (transient), a pool of 15 AchievementItem rows from "templates/quests/AchievementItem.json",
//     AchievementsWindow, ClaimAchievementRewardCommand (the rows' claim command);
//   daily quests: DailyQuestsDataProvider, IDailyQuestService, DailyQuestProgressCounter and
//     DailyTaskDataProvider (transient), QuestEventsProvider, a pool of 10 DailyQuestItem rows from
//     "templates/quests/DailyItem.json", ClaimDailyQuestRewardCommand (the rows'),
//     ClaimExtraRewardCommand (the window's), DailyQuestWindow;
//   currency: CurrencyContentMapper, CurrencyMappersContainer, GoldCurrencyMapper, KeysCurrencyMapper;
//   common: IEventsLogger, EngineEventsBroadcaster (to its hooks and itself), ShowNotificationCommand,
//     QuestNotificationView, ExampleQuestContoller;
// then it registers AchievementsData and DailyQuestData with the DataContainer, which loads or
// creates their files. Free rows wait, inactive, under a child "ObjectPool" of the installer's
// object. Everything is single unless said. Depends on the whole module, platform/di.
#pragma once

#include <memory>
#include <string_view>

#include "common_modules/quests/quest_config.h"
#include "platform/assets/fields.h"
#include "platform/di/installer.h"

namespace palvex {

class QuestModuleInstaller : public pv::di::InstallerComponent {
 public:
  static constexpr std::string_view kAchievementItem = "templates/quests/AchievementItem.json";
  static constexpr std::string_view kDailyItem = "templates/quests/DailyItem.json";
  static constexpr int kAchievementPoolSize = 15;
  static constexpr int kDailyPoolSize = 10;

  std::shared_ptr<QuestSettingsInstaller> settingsInstaller;  // optional

  void InstallBindings(pv::di::DiContainer& container) override;
  void VisitFields(pv::assets::FieldReader& f) { f("settingsInstaller", settingsInstaller); }

 private:
  pv::Handle<pv::SceneObject> PoolHolder();
};

}  // namespace palvex
