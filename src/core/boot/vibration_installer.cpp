#include "core/boot/vibration_installer.h"

#include "game/levels/vibration_controller.h"

namespace palvex {

void VibrationInstaller::InstallBindings(pv::di::DiContainer& container) {
  // Also to its interfaces: the controller reads the stored choice when the scope initialises.
  container.Bind<VibrationController>().ToInterfacesAndSelf().AsSingle().NonLazy();
}

}  // namespace palvex
