// AppController: ties the process's life to the saves and to analytics. When the project scope
// initialises it listens to the application's focus, starts the analytics dispatch and asks for
// the install tracking, in that order; every focus loss writes every save record and waits for
// the disk; when the scope ends (shutdown) it stops listening and saves once more. A failing save
// never stops the game: it is logged and retried by the save system, and the exit status says so.
// Depends on core (MonoEventsBroadcaster), persistence (DataContainer), services/analytics
// (GameAnalytics) and platform/di; built into the composition root (palvex_boot), which binds it.
#pragma once

#include "core/mono_events_broadcaster.h"
#include "persistence/data_container.h"
#include "platform/di/inject.h"
#include "platform/di/lifecycle.h"
#include "services/analytics/game_analytics.h"

namespace palvex {

class AppController : public pv::di::IInitializable, public pv::di::IDisposable {
 public:
  using Inject = pv::di::Ctor<MonoEventsBroadcaster&, DataContainer&, GameAnalytics&>;
  using Interfaces = pv::di::Types<pv::di::IInitializable, pv::di::IDisposable>;
  AppController(MonoEventsBroadcaster& monoEventsBroadcaster, DataContainer& dataContainer, GameAnalytics& gameAnalytics)
      : monoEventsBroadcaster_(monoEventsBroadcaster), dataContainer_(dataContainer), gameAnalytics_(gameAnalytics) {}

  void Initialize() override;
  void Dispose() override;
  // Saves every record when the application lost the focus.
  void OnApplicationFocus(bool hasFocus);

 private:
  void SaveAndWait();

  MonoEventsBroadcaster& monoEventsBroadcaster_;
  DataContainer& dataContainer_;
  GameAnalytics& gameAnalytics_;
  pv::ConnectionId focusConnection_ = 0;
};

}  // namespace palvex
