/*
 * Loads the SDK settings and the defaults asset during installation, ahead of the bindings that
 * build on them.
 */
#include "services/remote_config/remote_config_installer.h"

#include <functional>
#include <memory>

#include "platform/assets/content.h"
#include "platform/di/content_source.h"
#include "platform/engine/engine.h"
#include "services/remote_config/cloud_remote_config.h"
#include "services/remote_config/game_remote_config.h"

namespace palvex {

void RemoteConfigInstaller::InstallBindings(pv::di::DiContainer& container) {
  auto& content = pv::Engine::Current().GetSubsystem<pv::assets::Content>();
  container.Bind<pv::sdk::RemoteConfigSettings>().FromInstance(content.LoadSettings<pv::sdk::RemoteConfigSettings>(kSettingsFile));
  // The static cast checks nothing; it relies on the typeid given to LoadResource() naming the
  // same class, so change both together.
  auto asset = std::static_pointer_cast<GameRemoteConfig>(container.content().LoadResource(kResourcePath, typeid(GameRemoteConfig)));
  // std::ref hands the engine over as a reference instead of a copy.
  container.Bind<pv::sdk::RemoteConfigService>().AsSingle().WithArguments(std::ref(pv::Engine::Current()));
  container.Bind<CloudRemoteConfig>().To<IRemoteConfigProvider>().AsSingle();
  container.Bind<GameRemoteConfig>().AsSingle().WithArguments(*asset);
}

}  // namespace palvex
