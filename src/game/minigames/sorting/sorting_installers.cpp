/*
 * Fills the container of one sorting mini-game and registers both installers under the names
 * templates use for them.
 */
#include "game/minigames/sorting/sorting_installers.h"

#include <stdexcept>

#include "game/minigames/sorting/box_factory.h"
#include "game/minigames/sorting/sorting_mini_game.h"
#include "game/minigames/sorting/sorting_mini_game_controller.h"
#include "platform/assets/registry.h"
#include "platform/di/binder.h"

namespace palvex {

void SortingMiniGameInstaller::InstallBindings(pv::di::DiContainer& container) {
  if (!settingsInstaller) {
    throw std::runtime_error("SortingMiniGameInstaller::InstallBindings(): the field 'settingsInstaller' is not set");
  }
  // The controller bound below takes the level settings in its constructor, so it cannot be built
  // without these bindings. The check above turns an unset field into an error that names it.
  settingsInstaller->InstallBindings(container);
  container.Bind<BoxFactory>().AsSingle();
  container.Bind<SortingMiniGame>().FromComponentInHierarchy().AsSingle();
  container.Bind<SortingMiniGameController>().ToInterfacesAndSelf().AsSingle().NonLazy();
}

}  // namespace palvex

PV_REGISTER_COMPONENT(palvex::SortingMiniGameInstaller, "SortingMiniGameInstaller");
PV_REGISTER_COMPONENT(palvex::SortingLevelInstaller, "SortingLevelInstaller");
