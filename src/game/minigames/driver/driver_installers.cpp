/*
 * Declares what the scope of one driver game can inject. The settings come from a separate
 * installer, the scene parts are looked up in the hierarchy, and the two controllers are plain
 * objects created by the container. The mission controller's constructor takes nearly all the
 * other bindings, so a part removed here leaves it without an argument.
 */
#include "game/minigames/driver/driver_installers.h"

#include <stdexcept>

#include "game/levels/steps_counter.h"
#include "game/minigames/driver/camera_controller.h"
#include "game/minigames/driver/driver_mini_game.h"
#include "game/minigames/driver/driver_mini_game_controller.h"
#include "game/minigames/driver/loader_controller.h"
#include "game/minigames/driver/loader_navigator.h"
#include "game/minigames/driver/loader_view.h"
#include "game/minigames/driver/panel_button.h"
#include "game/minigames/driver/panel_joystick.h"
#include "game/minigames/driver/zones.h"
#include "platform/assets/registry.h"
#include "platform/di/binder.h"

namespace palvex::driver {

void DriverMiniGameInstaller::InstallBindings(pv::di::DiContainer& container) {
  if (!settingsInstaller) {
    throw std::runtime_error("DriverMiniGameInstaller::InstallBindings(): the field 'settingsInstaller' is not set");
  }
  settingsInstaller->InstallBindings(container);
  container.Bind<StepsCounter>().FromComponentInHierarchy().AsSingle();
  container.Bind<CameraController>().FromComponentInHierarchy().AsSingle();
  container.Bind<LoadingZone>().FromComponentInHierarchy().AsSingle();
  container.Bind<UnloadingZone>().FromComponentInHierarchy().AsSingle();
  container.Bind<LoaderNavigator>().FromComponentInHierarchy().AsSingle();
  container.Bind<PanelJoystick>().FromComponentInHierarchy().AsSingle();
  container.Bind<PanelButton>().FromComponentInHierarchy().AsSingle();
  container.Bind<LoaderView>().FromComponentInHierarchy().AsSingle();
  container.Bind<DriverMiniGame>().FromComponentInHierarchy().AsSingle();
  // A layout refers to zones by id, so there are many of them; the mission controller receives
  // them as a vector and searches it.
  container.Bind<AvailableZone>().FromComponentsInHierarchy();
  container.Bind<LoaderController>().ToInterfacesAndSelf().AsSingle();
  // Bound under its own type too, because Bomb takes the controller itself in Construct.
  container.Bind<DriverMiniGameController>().ToInterfacesAndSelf().AsSingle().NonLazy();
}

}  // namespace palvex::driver

PV_REGISTER_COMPONENT(palvex::driver::DriverMiniGameInstaller, "DriverMiniGameInstaller");
