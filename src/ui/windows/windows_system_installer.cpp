/*
 * Fills a dependency container with the bindings of the window system, after checking that the
 * container of view templates was set. That check comes first, so a failed install throws before
 * anything is bound.
 */
#include "ui/windows/windows_system_installer.h"

#include <functional>
#include <stdexcept>

#include "platform/assets/registry.h"
#include "ui/windows/window_commands.h"
#include "ui/windows/window_views_factory.h"

namespace palvex {

PV_REGISTER_COMPONENT(WindowsSystemInstaller, "WindowsSystemInstaller");

void WindowsSystemInstaller::InstallBindings(pv::di::DiContainer& container) {
  if (!windowsViewContainer) {
    throw std::runtime_error("WindowsSystemInstaller::InstallBindings(): the field 'windowsViewContainer' is not set");
  }
  container.Bind<HideWindowCommandFactory>().AsSingle();
  container.Bind<HideModalWindowCommandFactory>().AsSingle();
  container.Bind<ShowWindowCommandFactory>().AsSingle();
  container.Bind<ShowModalWindowCommandFactory>().AsSingle();

  container.Bind<WindowControllersFactory>().AsSingle();
  // The views' factory gets the template container through std::ref, as the object itself and not
  // a copy. The installer's shared_ptr is an owner of that object, while the reference owns
  // nothing.
  container.Bind<WindowViewsFactory>().AsSingle().WithArguments(std::ref(*windowsViewContainer), viewsRoot);

  container.Bind<ShowWindowCommandProvider>().AsSingle();
  container.Bind<HideWindowCommandProvider>().AsSingle();
  container.Bind<ShowModalWindowCommandProvider>().AsSingle();
  container.Bind<HideModalWindowCommandProvider>().AsSingle();

  container.Bind<WindowsController>().ToInterfacesAndSelf().AsSingle();
}

}  // namespace palvex
