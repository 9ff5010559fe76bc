/*
 * Keeps at most one preview object: a different item first destroys the current view, then its
 * template, if it has one, is instantiated at its parent's origin.
 */
#include "common_modules/shop/item_preview_drawer.h"

#include "platform/assets/content.h"
#include "platform/assets/registry.h"
#include "platform/canvas/rect_transform.h"
#include "platform/engine/engine.h"
#include "platform/engine/transform.h"

namespace palvex {

void ItemPreviewDrawer::DrawPreview(const std::shared_ptr<const IPreviewableItem>& item) {
  // Pointers are compared, not contents, so repeated calls with the same object keep the view,
  // while an equal item in a new object rebuilds it.
  if (item != _currentItem) {
    Invalidate();
    if (item && item->PreviewTemplate()) {
      pv::assets::InstantiateOptions options;
      options.parent = Root ? &Root->transform() : &transform();
      pv::SceneObject& view = engine().GetSubsystem<pv::assets::Content>().Instantiate(*item->PreviewTemplate(), options);
      view.transform().SetLocalPosition({0, 0, 0});
      if (auto* rect = view.GetComponent<pv::canvas::RectTransform>()) rect->SetAnchoredPosition({0, 0});
      _currentView = view.handle();
    }
  }
  _currentItem = item;
}

void ItemPreviewDrawer::Invalidate() {
  if (pv::SceneObject* view = _currentView.get()) engine().Destroy(*view);
  _currentView = {};
}

}  // namespace palvex

PV_REGISTER_COMPONENT(palvex::ItemPreviewDrawer, "ItemPreviewDrawer");
