/*
 * Indexes the window templates by the class of the view on their root and answers lookups by that
 * class. GetView() reads only the index, so Initialize() has to run first, and again after
 * `appViews` changes.
 */
#include "ui/windows/windows_view_container.h"

#include <memory>

#include "platform/assets/registry.h"
#include "platform/di/type_name.h"
#include "platform/engine/format.h"
#include "platform/engine/log.h"
#include "ui/windows/base_window_view.h"

namespace palvex {

PV_REGISTER_SETTINGS(WindowsViewContainer, "WindowsViewContainer");

std::type_index WindowsViewContainer::ViewTypeOf(const pv::assets::Template& view) {
  // Content knows components by their registered names; a spare instance tells the class.
  for (const pv::assets::ComponentEntry& entry : view.root().components) {
    if (!entry.type) continue;
    std::unique_ptr<pv::Component> probe = entry.type->create();
    // typeid of the dereferenced pointer gives the most derived class, so a view that derives from
    // another window view is found only under its own class, not its base's.
    if (const auto* windowView = dynamic_cast<const BaseWindowView*>(probe.get())) return typeid(*windowView);
  }
  return typeid(void);
}

void WindowsViewContainer::Initialize() {
  // Clearing first lets a second call rebuild the index; otherwise each template would be reported
  // as a duplicate of itself.
  views.clear();
  for (const auto& view : appViews) {
    if (!view) continue;
    std::type_index type = ViewTypeOf(*view);
    if (views.count(type)) {
      pv::log::Error(pv::Format("Windows container already has view with type : {0}", pv::di::TypeName(type)));
      continue;
    }
    views.emplace(type, view);
  }
}

std::shared_ptr<const pv::assets::Template> WindowsViewContainer::GetView(std::type_index viewType) const {
  auto found = views.find(viewType);
  if (found == views.end()) {
    pv::log::Error(pv::Format("Windows container does not contain view with type : {0}", pv::di::TypeName(viewType)));
    return nullptr;
  }
  return found->second;
}

}  // namespace palvex
