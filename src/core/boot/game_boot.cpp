/*
 * Start checks the requested scene, parks the subsystems the game needs in the engine and adds
 * GameBoot to them. Control then reaches OpenGame by one of two paths: directly within Start, or
 * from a callback once the loading screen's frame has been shown. OpenGame builds the project
 * scope, schedules the default save files and loads the first scene. The engine holds the
 * GameBoot, so callbacks can refer to it after Start has returned.
 */
#include "core/boot/game_boot.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "core/boot/common_installer.h"
#include "core/boot/hindi_localization_on_ios_fix.h"
#include "core/boot/project_mono_installer.h"
#include "core/boot/save_system_installer.h"
#include "core/boot/settings_installer.h"
#include "core/boot/vibration_installer.h"
#include "core/scene_loader.h"
#include "core/scene_type.h"
#include "persistence/data_container.h"
#include "persistence/palvex_user_profile_installer.h"
#include "platform/assets/container_content.h"
#include "platform/assets/scene_loading.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_manager.h"
#include "platform/tasks/scheduler.h"
#include "platform/tween/tween_system.h"
#include "services/ads/ads_installer.h"
#include "services/analytics/installers.h"
#include "services/remote_config/app_version_comparer_installer.h"
#include "services/remote_config/remote_config_installer.h"

namespace palvex {

namespace {

// Returns the T already parked in the engine, or parks the one `make` builds. `make` is not called
// when a T is found, so a subsystem parked before Start stays in use.
template <typename T>
T& FindOrAdd(pv::Engine& engine, auto make) {
  if (T* found = engine.FindSubsystem<T>()) return *found;
  return engine.AddSubsystem<T>(make());
}

}  // namespace

GameBoot& GameBoot::Start(pv::Engine& engine, pv::assets::Content& content, const std::string& firstScene,
                          StartOrder order) {
  const std::vector<std::string>& scenes = content.project().scenes;
  // Checked before anything is attached, so an unknown name throws with the engine still
  // untouched. An empty name skips the search.
  if (!firstScene.empty() && std::find(scenes.begin(), scenes.end(), firstScene) == scenes.end()) {
    throw std::runtime_error("the project lists no scene '" + firstScene + "'");
  }
  pv::tasks::Attach(engine);
  pv::tween::Attach(engine);
  FindOrAdd<pv::di::ContentSource>(engine, [&] { return std::make_unique<pv::assets::ContainerContent>(content); });
  FindOrAdd<pv::di::SceneScopes>(engine, [&] { return std::make_unique<pv::di::SceneScopes>(engine); });
  FindOrAdd<pv::assets::SceneLoading>(engine, [&] { return std::make_unique<pv::assets::SceneLoading>(engine, content); });
  // Must follow the lines above: the constructor fetches SceneScopes and SceneLoading from the
  // engine.
  GameBoot& boot = engine.AddSubsystem(std::make_unique<GameBoot>(engine, content));
  std::string first = firstScene.empty() ? scenes.front() : firstScene;
  if (order == StartOrder::ScopesFirst) {
    boot.OpenGame(engine, first);
    return boot;
  }
  boot.ShowLoadingScreen(engine);
  // `first` is captured by value because the local is gone when the callback runs. Start's caller
  // can no longer catch a failure by then, hence the handler inside.
  engine.AfterFrameShown([&boot, &engine, first] {
    try {
      boot.OpenGame(engine, first);
    } catch (const std::exception& e) {
      pv::log::Error(std::string("palvex: the game cannot start: ") + e.what());
      engine.Quit();
    }
  });
  return boot;
}

// The project scope comes first: scene initers take a SceneLoader, which that scope binds, and the
// save callback resolves DataContainer from it.
void GameBoot::OpenGame(pv::Engine& engine, const std::string& firstScene) {
  BuildProjectScope();
  WriteMissingSaveFilesAfterTheFirstFrame(engine);
  loading_.LoadFirstScene(firstScene);
}

// When the scene has installers the copy starts at its second root: of four roots, the last three
// are built.
void GameBoot::ShowLoadingScreen(pv::Engine& engine) {
  std::shared_ptr<const pv::assets::SceneAsset> asset = content_.LoadScene(SceneLoader::GetSceneNameByType(SceneType::Loading));
  // The scene's first root holds its installers; the picture needs none.
  std::vector<pv::assets::ObjectNode> roots(asset->roots().begin() + (asset->hasInstallers() ? 1 : 0), asset->roots().end());
  pv::Scene& scene = engine.scenes().CreateScene(asset->name());
  engine.scenes().SetActiveScene(scene);
  content_.Build(roots, scene, nullptr, asset->assetPath()).Activate();
}

void GameBoot::WriteMissingSaveFilesAfterTheFirstFrame(pv::Engine& engine) {
  // Once the frame's picture is shown, so a first launch's first picture does not wait for the
  // flushes of its default save files.
  engine.AfterFrameShown([this] { scopes_.project().Resolve<DataContainer>().WriteMissingFiles(); });
}

// Members initialise in the order the class declares them, so scopes_ and loading_ are set before
// BuildSceneScopesOnLoad receives them. The connection is declared last and is thus destroyed
// first.
GameBoot::GameBoot(pv::Engine& engine, pv::assets::Content& content)
    : content_(content),
      scopes_(engine.GetSubsystem<pv::di::SceneScopes>()),
      loading_(engine.GetSubsystem<pv::assets::SceneLoading>()),
      localization_(engine.prefs()),
      sceneScopesOnLoad_(pv::assets::BuildSceneScopesOnLoad(loading_, scopes_)) {}

void GameBoot::BuildProjectScope() {
  // The save container comes before the installers that register their records in it (the profile,
  // analytics); the rest only bind, and their services are made once every installer has run.
  ProjectMonoInstaller projectMono;
  SaveSystemInstaller saveSystem;
  PalvexUserProfileInstaller userProfile;
  AnalyticsInstaller analytics;
  IntegrationInstaller integration;
  GeolocationInstaller geolocation;
  CommonInstaller common;
  VibrationInstaller vibration;
  std::shared_ptr<SettingsInstaller> settings = content_.LoadSettingsResource<SettingsInstaller>("SettingsInstaller");
  RemoteConfigInstaller remoteConfig;
  AppVersionComparerInstaller appVersionComparer;
  AdsInstaller ads;
  HindiLocalizationOnIOSFixInstaller hindiFix(localization_);
  // These pointers refer to locals, and `settings` keeps its asset alive, so they hold only until
  // this function returns.
  std::vector<pv::di::Installer*> installers{
      &projectMono, &saveSystem, &userProfile, &analytics, &integration, &geolocation, &common, &vibration,
      settings.get(), &remoteConfig, &appVersionComparer, &ads, &hindiFix};
  scopes_.BuildProject(installers);
}

}  // namespace palvex
