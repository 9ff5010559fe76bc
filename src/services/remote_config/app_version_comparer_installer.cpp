/*
 * Makes the version check available through the container, with one shared instance for its
 * consumers.
 */
#include "services/remote_config/app_version_comparer_installer.h"

#include "services/remote_config/app_version_comparer_service.h"

namespace palvex {

void AppVersionComparerInstaller::InstallBindings(pv::di::DiContainer& container) {
  container.Bind<AppVersionComparerService>().AsSingle();
}

}  // namespace palvex
