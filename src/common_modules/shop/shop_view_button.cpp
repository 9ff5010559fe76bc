/*
 * Keeps a click connection only while the component is enabled, and turns each click into one call
 * on the view, chosen by the action field.
 */
#include "common_modules/shop/shop_view_button.h"

#include "platform/assets/registry.h"
#include "platform/canvas/button.h"
#include "platform/engine/scene_object.h"

namespace palvex {

void ShopViewButton::OnEnable() {
  if (auto* button = sceneObject().GetComponent<pv::canvas::Button>()) {
    clicked_ = pv::ScopedConnection(button->clicked, [this] { OnClicked(); });
  }
}

void ShopViewButton::OnClicked() {
  ShopView* shop = view.get();
  // A handle that yields no view makes the click do nothing, whatever the action.
  if (!shop) return;
  switch (action) {
    case ShopViewAction::Unlock: shop->OnUnlockClicked(); break;
    case ShopViewAction::UnlockRandomWithReward: shop->OnUnlockRandomWithReward(); break;
    case ShopViewAction::SelectCategory: shop->OnInventoryCategorySelected(inventoryCategoryId); break;
  }
}

}  // namespace palvex

PV_REGISTER_COMPONENT(palvex::ShopViewButton, "ShopViewButton");
