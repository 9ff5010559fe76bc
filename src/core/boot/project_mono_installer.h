// ProjectMonoInstaller: the project scope's own services. In order: the signal bus and the four
// shared signals (MiniGameFinishSignal, MiniGameStartSignal, PointerDownScreenSignal,
// PointerUpScreenSignal); SceneLoader; SpriteAtlasesContainer from the settings resource
// "SpriteAtlasesContainer"; MonoEventsBroadcaster on a new instance of the template resource
// "MonoEventsBroadcaster", made when the scope is built; AppController, made likewise; the
// analytics' EventFlusher and EventBuffer, a new one per request; QualityController, made when the
// scope is built, which sets the frame rate when the scope initialises.
// Depends on the core services it binds, the application controller, services/analytics and
// platform/di.
#pragma once

#include "platform/di/installer.h"

namespace palvex {

class ProjectMonoInstaller : public pv::di::Installer {
 public:
  void InstallBindings(pv::di::DiContainer& container) override;
};

}  // namespace palvex
