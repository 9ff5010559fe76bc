// RemoteConfigInstaller: binds GameRemoteConfig as single, made as an injected copy of the settings
// asset at the resource path "Common/GameRemoteSO" (so the asset keeps its defaults), and
// IRemoteConfigProvider to CloudRemoteConfig as single, over the cloud SDK's remote-configuration
// service (single, with its RemoteConfigSettings from kSettingsFile, build configuration).
// CloudService comes from the analytics installers. Needs the content of Engine::Current().
// Depends on the remote-configuration classes and platform/di.
#pragma once

#include "platform/di/installer.h"

namespace palvex {

class RemoteConfigInstaller : public pv::di::Installer {
 public:
  static constexpr const char* kResourcePath = "Common/GameRemoteSO";
  static constexpr const char* kSettingsFile = "settings/Sdk/RemoteConfigSettings.json";

  void InstallBindings(pv::di::DiContainer& container) override;
};

}  // namespace palvex
