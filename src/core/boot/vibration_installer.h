// VibrationInstaller: the player's vibration choice (VibrationController), one per project, made
// when the scope is built. Depends on game/levels and platform/di.
#pragma once

#include "platform/di/installer.h"

namespace palvex {

class VibrationInstaller : public pv::di::Installer {
 public:
  void InstallBindings(pv::di::DiContainer& container) override;
};

}  // namespace palvex
