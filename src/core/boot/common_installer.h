// CommonInstaller: the common library's GameController, a new component on a new scene object,
// single and made only when asked for. Nothing asks for it: the application controller saves.
// Depends on core/app and platform/di.
#pragma once

#include "platform/di/installer.h"

namespace palvex {

class CommonInstaller : public pv::di::Installer {
 public:
  void InstallBindings(pv::di::DiContainer& container) override;
};

}  // namespace palvex
