// The quest module's services:
//   DailyQuestService     draws a new daily set on the first frame at or after the saved
//                         RefreshTime (so a fresh save draws at once), and opens the daily screen;
//   AchievementsService   opens the achievements screen;
//   QuestEventsProvider   a place for a game's quest events; holds nothing.
// Nothing here saves: the records reach disk at the next save of the DataContainer.
// Depends on quest_data_providers.h, the two screens, game/levels (EngineEventsBroadcaster).
#pragma once

#include "common_modules/quests/achievements_window.h"
#include "common_modules/quests/daily_quest_window.h"
#include "common_modules/quests/quest_data_providers.h"
#include "shared/engine_events_broadcaster.h"
#include "platform/engine/event.h"
#include "platform/engine/handle.h"

namespace palvex {

class IService {
 public:
  virtual ~IService() = default;
  virtual void Initialize() = 0;
  virtual void Dispose() = 0;
};

class IDailyQuestService : public IService {
 public:
  virtual void ShowWindow() = 0;
};

class IAchievementsService : public IService {
 public:
  virtual void ShowWindow() = 0;
};

class DailyQuestService : public IDailyQuestService {
 public:
  using Inject = pv::di::Ctor<DailyTaskDataProvider&, const DailyQuestsConfig&, EngineEventsBroadcaster&, DailyQuestWindow&, DataContainer&>;
  DailyQuestService(DailyTaskDataProvider& taskDataProvider, const DailyQuestsConfig& config, EngineEventsBroadcaster& broadcaster,
                    DailyQuestWindow& window, DataContainer& dataContainer);

  // Follows the frame tick and the window's RefreshQuests.
  void Initialize() override;
  void Dispose() override;
  void ShowWindow() override;

  void EngineEventsOnTick();
  // A new set: the extra reward open again, the next draw RefreshInterval seconds from now (UTC),
  // the current set archived, a new one drawn; an open window shows it.
  void RefreshQuests();
  DailyQuestWindowData CollectDataFromWindow() const;

 private:
  DailyQuestData& data() const { return dataContainer_.GetData<DailyQuestData>(); }

  DailyTaskDataProvider& taskDataProvider_;
  const DailyQuestsConfig& config_;
  EngineEventsBroadcaster& broadcaster_;
  pv::Handle<DailyQuestWindow> window_;
  DataContainer& dataContainer_;
  pv::ScopedConnection tick_;
  pv::ConnectionId refresh_ = 0;  // on the window, which may go before the service
};

class AchievementsService : public IAchievementsService {
 public:
  using Inject = pv::di::Ctor<const AchievementsConfig&, AchievementsWindow&>;
  AchievementsService(const AchievementsConfig& config, AchievementsWindow& window) : config_(config), window_(pv::HandleOf(window)) {}

  void Initialize() override {}
  void Dispose() override {}
  void ShowWindow() override;

 private:
  const AchievementsConfig& config_;
  pv::Handle<AchievementsWindow> window_;
};

class QuestEventsProvider {};

}  // namespace palvex
