/*
 * Turns a view type into a hidden scene object ready to be shown. The template is looked up by
 * type and instantiated through the container, then the matching component is found, initialised
 * and placed under the root.
 */
#include "ui/windows/window_views_factory.h"

#include <stdexcept>

#include "platform/di/type_name.h"
#include "platform/engine/scene_object.h"

namespace palvex {

WindowViewsFactory::WindowViewsFactory(pv::di::DiContainer& container, WindowsViewContainer& windowsViewContainer,
                                       pv::Handle<pv::canvas::RectTransform> viewsRoot)
    : container_(container), windowsViewContainer_(windowsViewContainer), viewsRoot_(std::move(viewsRoot)) {
  // Prepares the template lookup before the first CreateView() can ask for one.
  windowsViewContainer_.Initialize();
}

BaseWindowView* WindowViewsFactory::CreateView(std::type_index viewType) {
  auto view = windowsViewContainer_.GetView(viewType);
  if (!view) return nullptr;
  pv::SceneObject& instance = container_.InstantiateTemplate(view->assetPath());
  BaseWindowView* windowView = nullptr;
  for (BaseWindowView* candidate : instance.GetComponents<BaseWindowView>()) {
    // The dynamic type must be exactly the requested one: a component of a derived class does not
    // match.
    if (std::type_index(typeid(*candidate)) == viewType) windowView = candidate;
  }
  if (!windowView) {
    throw std::logic_error("WindowViewsFactory::CreateView(): the template '" + view->assetPath() + "' has no " +
                           pv::di::TypeName(viewType) + " on its root");
  }
  // Initialised before the object is turned off; the view's Show() turns it on again.
  windowView->Initialize();
  instance.SetActive(false);
  if (auto* rect = instance.GetComponent<pv::canvas::RectTransform>()) {
    if (viewsRoot_) instance.transform().SetParent(&viewsRoot_->transform(), false);
    rect->SetAnchoredPosition({0, 0});
    // A zero size delta makes the rectangle as large as its anchor area: anchors from 0 to 1 under
    // a 1080 by 1920 root give 1080 by 1920.
    rect->SetSizeDelta({0, 0});
    instance.transform().SetLocalScale({1, 1, 1});
  }
  return windowView;
}

}  // namespace palvex
