// AppVersionComparerInstaller: binds AppVersionComparerService as single. Its settings
// (AppVersionComparerSettings) come from the project's settings installer.
// Depends on platform/di.
#pragma once

#include "platform/di/installer.h"

namespace palvex {

class AppVersionComparerInstaller : public pv::di::Installer {
 public:
  void InstallBindings(pv::di::DiContainer& container) override;
};

}  // namespace palvex
