// ItemPreviewDrawer: shows one good's preview object under `Root`, built from the good's preview
// template, and rebuilds it whenever it is asked to draw a different good object (the shop model
// makes new good objects at each reload, so every refill rebuilds it).
// Depends on shop_items.h, platform/assets (instantiating templates).
#pragma once

#include <memory>

#include "common_modules/shop/shop_items.h"
#include "platform/engine/component.h"
#include "platform/engine/scene_object.h"

namespace palvex {

class ItemPreviewDrawer : public pv::Component {
 public:
  pv::Handle<pv::SceneObject> Root;  // where the preview object goes; empty: this object

  // Builds the good's preview unless the good is the one drawn last; null clears the preview.
  void DrawPreview(const std::shared_ptr<const IPreviewableItem>& item);
  // Destroys the preview object (the good drawn last is still remembered).
  void Invalidate();

  pv::SceneObject* currentView() const { return _currentView.get(); }

  void VisitFields(pv::assets::FieldReader& f) { f("Root", Root); }

 protected:
  void OnDestroy() override { Invalidate(); }

 private:
  pv::Handle<pv::SceneObject> _currentView;
  std::shared_ptr<const IPreviewableItem> _currentItem;
};

}  // namespace palvex
