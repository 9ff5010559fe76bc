// WindowViewsFactory: makes a window's view from its template in WindowsViewContainer, through the
// scope's container (so the view's own injections run), initialised, hidden, and stretched over
// `viewsRoot` as far as its anchors reach. A class without a template gives no view (the container
// logs it). Depends on the container, the canvas's rect transforms and the view container.
#pragma once

#include <typeindex>

#include "platform/canvas/rect_transform.h"
#include "platform/di/container.h"
#include "platform/engine/handle.h"
#include "ui/windows/base_window_view.h"
#include "ui/windows/windows_view_container.h"

namespace palvex {

class WindowViewsFactory {
 public:
  using Inject = pv::di::Ctor<pv::di::DiContainer&, WindowsViewContainer&, pv::Handle<pv::canvas::RectTransform>>;
  WindowViewsFactory(pv::di::DiContainer& container, WindowsViewContainer& windowsViewContainer,
                     pv::Handle<pv::canvas::RectTransform> viewsRoot);

  template <typename T>
  T* CreateView() {
    return dynamic_cast<T*>(CreateView(typeid(T)));
  }
  BaseWindowView* CreateView(std::type_index viewType);

 private:
  pv::di::DiContainer& container_;
  WindowsViewContainer& windowsViewContainer_;
  pv::Handle<pv::canvas::RectTransform> viewsRoot_;
};

}  // namespace palvex
