/*
 * Adds a single binding to the container it is given and resolves nothing.
 */
#include "core/boot/common_installer.h"

#include "core/app/game_controller.h"

namespace palvex {

void CommonInstaller::InstallBindings(pv::di::DiContainer& container) {
  container.Bind<GameController>().AsSingle().FromNewComponentOnNewObject();
}

}  // namespace palvex
