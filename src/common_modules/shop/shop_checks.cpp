// The content validator's checks of shop screens: what the shop's components need of the templates
// and objects they name, which would otherwise fail only when a shop opens. Each problem is
// reported at the field that names the template or object.
#include <functional>
#include <string>

#include "common_modules/shop/shop_dependency_installer.h"
#include "common_modules/shop/shop_view.h"
#include "platform/assets/validator.h"
#include "platform/canvas/toggle.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"

namespace palvex {
namespace {

using pv::assets::CheckContext;

// One template under check, its built objects and the context that takes the problems. It holds
// references only, so it must not outlive the CheckShopScreens() call that makes it.
struct Site {
  const pv::assets::Template& source;
  pv::SceneObject& root;
  CheckContext& context;

  void Report(const pv::Component& component, const std::string& field, const std::string& message) const {
    context.Report(source.assetPath(), CheckContext::PathOf(root, component) + "/fields/" + field, message);
  }
  // The field must name a template with a T in it.
  template <typename T>
  void RequireTemplateWith(const pv::Component& component, const std::string& field,
                           const std::shared_ptr<const pv::assets::Template>& named, const char* type) const {
    // An unset field ends the check here, as there is nothing to build.
    if (!named) return Report(component, field, "a template with a " + std::string(type) + " is needed");
    bool found = false;
    context.WithBuilt(*named, [&](pv::SceneObject& built) { found = built.GetComponentInChildren<T>(true) != nullptr; });
    if (!found) Report(component, field, "the template '" + named->assetPath() + "' has no " + type);
  }
};

// Covers the three fields that InstallBindings() throws on when unset, and also looks inside both
// templates for the component their pools need.
void CheckInstaller(const ShopDependencyInstaller& installer, const Site& site) {
  if (!installer.objectPoolHolder) site.Report(installer, "objectPoolHolder", "the pools need an object to keep spare items under");
  site.RequireTemplateWith<ShopListElement>(installer, "shopListElementTemplate", installer.shopListElementTemplate, "ShopListElement");
  site.RequireTemplateWith<ShopShowroomPage>(installer, "shopShowroomPageTemplate", installer.shopShowroomPageTemplate, "ShopShowroomPage");
}

void CheckView(const ShopView& view, const Site& site) {
  // Optional to this check: the drawer template is examined when set, and an empty field is not
  // reported.
  if (view.itemPreviewDrawerTemplate) {
    site.RequireTemplateWith<ItemPreviewDrawer>(view, "itemPreviewDrawerTemplate", view.itemPreviewDrawerTemplate, "ItemPreviewDrawer");
  }
  // scrollRect() falls back to the scroll view on the pager's own object, so an empty scrollView
  // field passes. Content is required because without it the pager's AddChild() returns without
  // adding the page.
  ScrollSnapPager* pager = view.scrollPager.get();
  if (!pager) site.Report(view, "scrollPager", "the view needs a pager");
  else if (!pager->scrollRect() || !pager->scrollRect()->content) site.Report(view, "scrollPager", "the pager needs a scroll view with content");
}

void CheckIndicator(const PageIndicator& indicator, const Site& site) {
  // Without a group the dots would be added with none, and selecting one would leave the earlier
  // one on. The group has no field of its own, so the problem is reported at the template's.
  if (!indicator.sceneObject().GetComponent<pv::canvas::ToggleGroup>()) {
    site.Report(indicator, "pageIndicatorTemplate", "a page indicator's object needs a ToggleGroup");
  }
  site.RequireTemplateWith<pv::canvas::Toggle>(indicator, "pageIndicatorTemplate", indicator.pageIndicatorTemplate, "Toggle");
}

void CheckShopScreens(const pv::assets::Template& source, pv::SceneObject& root, CheckContext& context) {
  Site site{source, root, context};
  // A std::function, because the lambda has to call itself for the children.
  std::function<void(pv::SceneObject&)> visit = [&](pv::SceneObject& object) {
    for (const auto& component : object.components()) {
      if (auto* installer = dynamic_cast<const ShopDependencyInstaller*>(component.get())) CheckInstaller(*installer, site);
      if (auto* view = dynamic_cast<const ShopView*>(component.get())) CheckView(*view, site);
      if (auto* indicator = dynamic_cast<const PageIndicator*>(component.get())) CheckIndicator(*indicator, site);
    }
    for (pv::Transform* child : object.transform().children()) visit(child->sceneObject());
  };
  visit(root);
}

}  // namespace

PV_REGISTER_TEMPLATE_CHECK(pv::assets::CheckDepth::Quick, CheckShopScreens);

}  // namespace palvex
