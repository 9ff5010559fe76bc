// ProjectMonoInstaller: the project scope's own services. In order: the signal bus and the four
// shared signals (MiniGameFinishSignal, MiniGameStartSignal, PointerDownScreenSignal,
// PointerUpScreenSignal); SceneLoader; SpriteAtlasesContainer from the settings resource
// "SpriteAtlasesContainer"; MonoEventsBroadcaster on a new instance of the template resource
// "MonoEventsBroadcaster", made when the scope is built; QualityController, made likewise, which
// sets the frame rate when the scope initialises.
// The application controller and the analytics event buffer and flusher join this list as they land.
// Depends on the core services it binds and platform/di.
#pragma once

#include "platform/di/installer.h"

namespace palvex {

class ProjectMonoInstaller : public pv::di::Installer {
 public:
  void InstallBindings(pv::di::DiContainer& container) override;
};

}  // namespace palvex
