/*
 * Each InstallBindings declares what its scene's scope can make. Bindings marked NonLazy are made
 * as the scope is built, which is how a scene's initer comes to run without anything asking for
 * it; the others wait until something resolves them.
 */
#include "core/boot/scene_installers.h"

#include <stdexcept>

#include "core/loading_scene_initer.h"
#include "core/splash_scene_initer.h"
#include "game/levels/level_controller.h"
#include "persistence/user_profile_controller.h"
#include "services/analytics/palvex_analytics.h"
#include "ui/results/secondary_windows.h"
#include "ui/screens/hud.h"
#include "ui/start/support_messenger.h"
#include "platform/assets/registry.h"

namespace palvex {

PV_REGISTER_COMPONENT(SplashSceneInstaller, "SplashSceneInstaller");
PV_REGISTER_COMPONENT(LoadingSceneInstaller, "LoadingSceneInstaller");
PV_REGISTER_COMPONENT(GameSceneInstaller, "GameSceneInstaller");
PV_REGISTER_COMPONENT(UiSceneInstaller, "UiSceneInstaller");

void SplashSceneInstaller::InstallBindings(pv::di::DiContainer& container) {
  container.Bind<SplashSceneIniter>().ToInterfaces().AsSingle().NonLazy();
}

void GameSceneInstaller::InstallBindings(pv::di::DiContainer& container) {
  container.Bind<PalvexAnalytics>().ToInterfacesAndSelf().AsSingle().NonLazy();
  container.Bind<LevelController>().AsSingle();
}

void UiSceneInstaller::InstallBindings(pv::di::DiContainer& container) {
  // Bound as SupportMessenger and IInitializable, not as its own class, so users of the messenger
  // depend on the interface alone.
  container.Bind<AndroidSupportMessenger>().To<SupportMessenger, pv::di::IInitializable>().AsSingle().NonLazy();
  container.Bind<VictoryWindowModel>().AsSingle();
  container.Bind<RestartWindowModel>().AsSingle();
  container.Bind<HudView>().AsSingle().FromComponentInHierarchy();
  container.Bind<HudController>().ToInterfacesAndSelf().AsSingle();
}

void LoadingSceneInstaller::InstallBindings(pv::di::DiContainer& container) {
  LoadingBarWidget* widget = loadingBarWidget.get();
  // Checked before `*widget` is bound, since an unset handle gives null here and must not be
  // dereferenced; the error names the field.
  if (!widget) throw std::runtime_error("LoadingSceneInstaller::InstallBindings(): the field 'loadingBarWidget' is not set");
  container.Bind<LoadingBarWidget>().FromInstance(*widget);
  container.Bind<LoadingSceneIniter>().ToInterfaces().AsSingle().NonLazy();
}

}  // namespace palvex
