// WindowsSystemInstaller: the window system in the UI scene's scope, on the scene's context object.
// Editor-set: `windowsViewContainer` (the view templates) and `viewsRoot` (where views are placed).
// Binds, all single: the four command factories (hide, hide-modal, show, show-modal), the
// controllers' factory, the views' factory, the four providers (show, hide, show-modal,
// hide-modal), then WindowsController. Depends on the window system.
#pragma once

#include <memory>

#include "platform/assets/fields.h"
#include "platform/canvas/rect_transform.h"
#include "platform/di/installer.h"
#include "platform/engine/handle.h"
#include "ui/windows/windows_view_container.h"

namespace palvex {

class WindowsSystemInstaller : public pv::di::InstallerComponent {
 public:
  std::shared_ptr<WindowsViewContainer> windowsViewContainer;
  pv::Handle<pv::canvas::RectTransform> viewsRoot;

  void InstallBindings(pv::di::DiContainer& container) override;
  void VisitFields(pv::assets::FieldReader& f) { f("windowsViewContainer", windowsViewContainer)("viewsRoot", viewsRoot); }
};

}  // namespace palvex
