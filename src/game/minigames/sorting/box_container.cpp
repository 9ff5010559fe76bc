/*
 * Finds a box template by colour without building it: TypeOf reads the stored fields of the root's
 * BoxView entry into a temporary view, and the first Get indexes `boxes` by the result. Changes to
 * `boxes` after that Get are not seen.
 */
#include "game/minigames/sorting/box_container.h"

#include "game/minigames/sorting/box_view.h"
#include "platform/assets/registry.h"

namespace palvex {

BoxType BoxContainer::TypeOf(const pv::assets::Template& box) {
  for (const pv::assets::ComponentEntry& entry : box.root().components) {
    if (!entry.type || entry.type->name != "BoxView") continue;
    // Read through the component's own field list; the file was checked when it loaded.
    BoxView view;
    pv::assets::Problems problems;
    pv::assets::ReadContext context{box.assetPath(), &problems};
    pv::assets::FieldReader reader(context, entry.fields, entry.fieldsPath);
    view.VisitFields(reader);
    return view.Type();
  }
  return BoxType::None;
}

const pv::assets::Template* BoxContainer::Get(BoxType type) const {
  if (!indexed_) {
    for (const auto& box : boxes) {
      if (box) byType_.try_emplace(TypeOf(*box), box.get());
    }
    indexed_ = true;
  }
  auto it = byType_.find(type);
  // Templates without a BoxView are indexed under None, so None is refused here rather than
  // answered with one of them.
  return it == byType_.end() || type == BoxType::None ? nullptr : it->second;
}

}  // namespace palvex

PV_REGISTER_SETTINGS(palvex::BoxContainer, "BoxContainer");
