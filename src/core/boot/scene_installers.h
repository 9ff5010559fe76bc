// The installers of the four scenes, each an installer component on its scene's context object:
//   SplashSceneInstaller   SplashSceneIniter, made and run when the splash scope is built;
//   LoadingSceneInstaller  its `loadingBarWidget` field as LoadingBarWidget, then LoadingSceneIniter,
//                          made and run likewise;
//   GameSceneInstaller     the game's analytics (PalvexAnalytics, made when the scope is built),
//                          then the level controller, made when first asked for (by the UI
//                          scene's windows). Its scope is the UI scope's parent;
//   UiSceneInstaller       the support messenger (made when the scope is built, so its country and
//                          advertising-id lookups start then), the result windows' models, then
//                          the HUD: its view found in the scene, its controller.
// Depends on the scene initers, game/levels, services/analytics, ui/screens, ui/results, ui/start
// and platform/di.
#pragma once

#include "core/loading_bar_widget.h"
#include "platform/assets/fields.h"
#include "platform/di/installer.h"

namespace palvex {

class SplashSceneInstaller : public pv::di::InstallerComponent {
 public:
  void InstallBindings(pv::di::DiContainer& container) override;
};

class LoadingSceneInstaller : public pv::di::InstallerComponent {
 public:
  pv::Handle<LoadingBarWidget> loadingBarWidget;

  void InstallBindings(pv::di::DiContainer& container) override;
  void VisitFields(pv::assets::FieldReader& f) { f("loadingBarWidget", loadingBarWidget); }
};

class GameSceneInstaller : public pv::di::InstallerComponent {
 public:
  void InstallBindings(pv::di::DiContainer& container) override;
};

class UiSceneInstaller : public pv::di::InstallerComponent {
 public:
  void InstallBindings(pv::di::DiContainer& container) override;
};

}  // namespace palvex
