// DriverMiniGameInstaller: on the root of the driver game's template; builds the scope of each
// instance: first its settings-asset installer (the settings), then the single components of the
// hierarchy (StepsCounter, CameraController, LoadingZone, UnloadingZone, LoaderNavigator,
// PanelJoystick, PanelButton, LoaderView, DriverMiniGame; inactive ones too), every AvailableZone,
// LoaderController (single) and DriverMiniGameController (single, non-lazy, so it starts with the
// scope and is disposed with it). Depends on platform/di and the driver pieces.
#pragma once

#include <memory>

#include "game/minigames/driver/driver_settings.h"
#include "platform/assets/fields.h"
#include "platform/di/installer.h"

namespace palvex::driver {

class DriverMiniGameInstaller : public pv::di::InstallerComponent {
 public:
  std::shared_ptr<DriverMiniGameSettingsInstaller> settingsInstaller;

  void InstallBindings(pv::di::DiContainer& container) override;
  void VisitFields(pv::assets::FieldReader& f) { f("settingsInstaller", settingsInstaller); }
};

}  // namespace palvex::driver
