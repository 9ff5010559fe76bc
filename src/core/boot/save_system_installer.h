// SaveSystemInstaller: the save container, one per scope, saving under the data directory of
// Engine::Current(). Installed before the profile installers, which register their records in it.
// Depends on persistence and platform/di.
#pragma once

#include "persistence/data_container.h"
#include "platform/di/installer.h"

namespace palvex {

class SaveSystemInstaller : public pv::di::Installer {
 public:
  void InstallBindings(pv::di::DiContainer& container) override { container.Bind<DataContainer>().AsSingle(); }
};

}  // namespace palvex
