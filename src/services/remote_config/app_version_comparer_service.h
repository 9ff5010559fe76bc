// AppVersionComparerService: whether the running application is older than the remote
// `minimalAppVersion`, so the user is asked to update. The running version is the device's
// application version (of Engine::Current()).
// Depends on GameRemoteConfig, AppVersion and the engine's device.
#pragma once

#include "platform/di/inject.h"
#include "services/remote_config/game_remote_config.h"

namespace palvex {

class AppVersionComparerService {
 public:
  using Inject = pv::di::Ctor<const GameRemoteConfig&>;
  explicit AppVersionComparerService(const GameRemoteConfig& gameRemoteConfig) : gameRemoteConfig_(gameRemoteConfig) {}

  // True when the minimal version is greater than the running one. Throws std::invalid_argument
  // when either version text is not a version.
  bool IsUpdateApp() const;

 private:
  const GameRemoteConfig& gameRemoteConfig_;
};

}  // namespace palvex
