/*
 * Wires the quest module into a dependency container: settings first, then achievements, daily
 * quests, currency mappers, and events with notifications. Services, providers and commands are
 * bound as single instances, while the progress counters and the daily draw are created per use.
 * Windows and views come from the scene hierarchy, and the two item pools share one holder object.
 * Last, the saved records are registered with the data container, from which the providers fetch
 * them on each call.
 */
#include "common_modules/quests/quest_module_installer.h"

#include "common_modules/quests/achievement_item.h"
#include "common_modules/quests/achievements_window.h"
#include "common_modules/quests/claim_commands.h"
#include "common_modules/quests/currency_mappers.h"
#include "common_modules/quests/daily_quest_item.h"
#include "common_modules/quests/daily_quest_window.h"
#include "common_modules/quests/events_logger.h"
#include "common_modules/quests/example_quest_controller.h"
#include "common_modules/quests/progress_counters.h"
#include "common_modules/quests/quest_notification_view.h"
#include "common_modules/quests/quest_services.h"
#include "common_modules/quests/show_notification_command.h"
#include "persistence/data_container.h"
#include "platform/assets/registry.h"
#include "platform/di/binder.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"

namespace palvex {

// Only direct children are searched, and the first named "ObjectPool" is reused; otherwise one is
// created under this object. A later call therefore finds the earlier holder instead of adding a
// second.
pv::Handle<pv::SceneObject> QuestModuleInstaller::PoolHolder() {
  for (pv::Transform* child : transform().children()) {
    if (child->sceneObject().name() == "ObjectPool") return child->sceneObject().handle();
  }
  return sceneObject().scene()->CreateObject("ObjectPool", &transform()).handle();
}

void QuestModuleInstaller::InstallBindings(pv::di::DiContainer& container) {
  // Without a settings installer the two configuration assets are not bound here, so
  // DailyTaskDataProvider and DailyQuestsDataProvider, which take a DailyQuestsConfig, need it
  // bound elsewhere.
  if (settingsInstaller) settingsInstaller->InstallBindings(container);
  pv::Handle<pv::SceneObject> holder = PoolHolder();

  container.Bind<AchievementDataProvider>().AsSingle();
  container.Bind<AchievementsService>().To<IAchievementsService>().AsSingle();
  // A counter holds only references and writes progress to the saved records, so separate
  // instances still work on the same totals.
  container.Bind<AchievementProgressCounter>().AsTransient();
  container.Bind<AchievementItemMemoryPool>().AsSingle().WithArguments(
      pv::di::PoolSettings{.initialSize = kAchievementPoolSize, .templatePath = std::string(kAchievementItem), .holder = holder});
  container.Bind<AchievementsWindow>().FromComponentInHierarchy().AsSingle();
  container.Bind<ClaimAchievementRewardCommand>().AsSingle();

  container.Bind<DailyQuestsDataProvider>().AsSingle();
  container.Bind<DailyQuestService>().To<IDailyQuestService>().AsSingle();
  container.Bind<DailyQuestProgressCounter>().AsTransient();
  // Each instance seeds its own random generator and keeps nothing of a drawn set, which is
  // returned to the caller.
  container.Bind<DailyTaskDataProvider>().AsTransient();
  container.Bind<QuestEventsProvider>().AsSingle();
  container.Bind<DailyQuestItemMemoryPool>().AsSingle().WithArguments(
      pv::di::PoolSettings{.initialSize = kDailyPoolSize, .templatePath = std::string(kDailyItem), .holder = holder});
  container.Bind<ClaimDailyQuestRewardCommand>().AsSingle();
  container.Bind<ClaimExtraRewardCommand>().AsSingle();
  container.Bind<DailyQuestWindow>().FromComponentInHierarchy().AsSingle();

  container.Bind<CurrencyContentMapper>().AsSingle();
  container.Bind<CurrencyMappersContainer>().AsSingle();
  container.Bind<GoldCurrencyMapper>().AsSingle();
  container.Bind<KeysCurrencyMapper>().AsSingle();

  container.Bind<EventsLogger>().To<IEventsLogger>().AsSingle();
  container.Bind<EngineEventsBroadcaster>().ToInterfacesAndSelf().AsSingle();
  container.Bind<ShowNotificationCommand>().AsSingle();
  container.Bind<QuestNotificationView>().FromComponentInHierarchy().AsSingle();
  container.Bind<ExampleQuestContoller>().FromComponentInHierarchy().AsSingle();

  // This resolves during installation, not just binds, so DataContainer must already be available
  // to this container; nothing above binds it. Both records start from default-built values, and
  // the quest providers depend on them being registered.
  container.Resolve<DataContainer>().RegisterSaveable(AchievementsData{}).RegisterSaveable(DailyQuestData{});
}

}  // namespace palvex

PV_REGISTER_COMPONENT(palvex::QuestModuleInstaller, "QuestModuleInstaller");
