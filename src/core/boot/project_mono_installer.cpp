/*
 * Fills the project scope with the services shared by the whole game. The signal bus is installed
 * first, because the signal declarations need it resolved from the same container; the bindings
 * that follow differ mainly in when and how often their objects are made.
 */
#include "core/boot/project_mono_installer.h"

#include "core/mono_events_broadcaster.h"
#include "core/quality_controller.h"
#include "core/scene_loader.h"
#include "core/app/app_controller.h"
#include "core/signals.h"
#include "core/sprite_atlases_container.h"
#include "platform/di/signal_bus.h"
#include "services/analytics/event_buffer.h"

namespace palvex {

void ProjectMonoInstaller::InstallBindings(pv::di::DiContainer& container) {
  pv::di::SignalBusInstaller().InstallBindings(container);
  // Resolving works this early because the line above has just bound the bus.
  auto& signalBus = container.Resolve<pv::di::SignalBus>();
  signalBus.Declare<MiniGameFinishSignal>();
  signalBus.Declare<MiniGameStartSignal>();
  signalBus.Declare<PointerDownScreenSignal>();
  signalBus.Declare<PointerUpScreenSignal>();

  container.Bind<SceneLoader>().AsSingle();
  container.Bind<SpriteAtlasesContainer>().AsSingle().FromResource("SpriteAtlasesContainer");
  container.Bind<MonoEventsBroadcaster>().AsSingle().NonLazy().FromComponentOnNewTemplate("MonoEventsBroadcaster");
  container.Bind<AppController>().ToInterfacesAndSelf().AsSingle().NonLazy();
  container.Bind<EventFlusher>().AsTransient();
  container.Bind<EventBuffer>().AsTransient();
  // Bound by interface only, as the scope needs just its Initialize and not the class itself.
  container.Bind<QualityController>().ToInterfaces().AsSingle().NonLazy();
}

}  // namespace palvex
