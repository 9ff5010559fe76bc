// The loading game's scope, built for each instance of its template:
//   LoadingForkliftMiniGameInstaller  on the template's root: first its settings-asset installer,
//       then a signal bus of the scope with the six signals of the game declared on it, the
//       PanelButton of its `button` object and the SteeringWheel of its `steeringWheel` object (as
//       instances, single) and the LoadingForklift found in the instance (inactive objects too).
//       The mini-game, the forklift, the zone line and the controls get theirs through Init.
//   LoadingForkliftMiniGameSettingsInstaller  ("LoadingForkliftMiniGameSettingsInstaller") binds
//       its steeringWheelSettings and loadingForkliftSettings as instances.
// Depends on platform/di and the pieces of this game.
#pragma once

#include <memory>

#include "game/minigames/loading_forklift/loading_forklift_settings.h"
#include "game/minigames/loading_forklift/steering_wheel_settings.h"
#include "platform/assets/fields.h"
#include "platform/assets/settings_asset.h"
#include "platform/di/installer.h"
#include "platform/engine/handle.h"

namespace palvex {

class LoadingForkliftMiniGameSettingsInstaller : public pv::assets::SettingsAsset, public pv::di::Installer {
 public:
  std::shared_ptr<SteeringWheelSettings> steeringWheelSettings;
  std::shared_ptr<LoadingForkliftSettings> loadingForkliftSettings;

  void InstallBindings(pv::di::DiContainer& container) override;
  void VisitFields(pv::assets::FieldReader& f) {
    f("steeringWheelSettings", steeringWheelSettings)("loadingForkliftSettings", loadingForkliftSettings);
  }
};

class LoadingForkliftMiniGameInstaller : public pv::di::InstallerComponent {
 public:
  std::shared_ptr<LoadingForkliftMiniGameSettingsInstaller> settingsInstaller;
  pv::Handle<pv::SceneObject> button;
  pv::Handle<pv::SceneObject> steeringWheel;

  void InstallBindings(pv::di::DiContainer& container) override;
  void VisitFields(pv::assets::FieldReader& f) {
    f("settingsInstaller", settingsInstaller)("button", button)("steeringWheel", steeringWheel);
  }
};

}  // namespace palvex
