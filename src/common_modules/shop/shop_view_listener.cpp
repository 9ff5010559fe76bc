/*
 * Formats each notification's arguments into one info line and keeps no state, so the handlers
 * depend on no order of calls.
 */
#include "common_modules/shop/shop_view_listener.h"

#include "common_modules/shop/shop_list_element.h"
#include "platform/assets/registry.h"
#include "platform/engine/format.h"
#include "platform/engine/log.h"

namespace palvex {

void ShopViewListener::OnPageChanged(int page, int category) { pv::log::Info(pv::Format("Page changed {0}, category {1}", page, category)); }

void ShopViewListener::OnInventoryCategorySelected(const std::string& categoryInventoryId) {
  pv::log::Info("Category selected " + categoryInventoryId);
}

void ShopViewListener::OnSelectShopListElement(const std::string& inventoryCategory, const ShopListElement& shopListElement) {
  // An element without an item still gets its line, with nothing after "iid:"; the check keeps
  // InventoryId() from being called through an empty pointer.
  std::string id = shopListElement.item() ? shopListElement.item()->InventoryId() : "";
  pv::log::Info("Element selected cid:" + inventoryCategory + ", iid:" + id);
}

void ShopViewListener::OnShopInventoryUpdated() { pv::log::Info("Shop Initialized"); }

}  // namespace palvex

PV_REGISTER_COMPONENT(palvex::ShopViewListener, "ShopViewListener");
