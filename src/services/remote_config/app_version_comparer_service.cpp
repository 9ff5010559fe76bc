/*
 * Parses both version texts anew on each call, so a minimum changed by a later remote fill counts
 * from the next check.
 */
#include "services/remote_config/app_version_comparer_service.h"

#include "platform/engine/engine.h"
#include "services/remote_config/app_version.h"

namespace palvex {

bool AppVersionComparerService::IsUpdateApp() const {
  AppVersion running = AppVersion::Parse(pv::Engine::Current().device().applicationVersion());
  // Equal versions need no update, but a running "1.2" is older than a minimum of "1.2.0".
  return AppVersion::Parse(gameRemoteConfig_.minimalAppVersion) > running;
}

}  // namespace palvex
