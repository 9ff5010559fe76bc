/*
 * Registers the shop's settings assets, binds them for injection and checks their content.
 * InstallBindings offers the inventories as IShopInventory, the type of which ShopModel takes a
 * list. The two checks report to the context and carry on, so one run can list several mistakes in
 * the data.
 */
#include "common_modules/shop/shop_settings.h"

#include <set>

#include "platform/assets/registry.h"
#include "platform/assets/validator.h"
#include "platform/di/binder.h"

namespace palvex {

void ShopSettingsInstaller::InstallBindings(pv::di::DiContainer& container) {
  pv::di::BindSettings(container, ShopConfiguration, *this, "ShopConfiguration");
  for (const std::shared_ptr<ShopInventory>& inventory : ShopConfiguration->Inventories) {
    // An empty slot is skipped, so no null inventory from this list reaches ShopModel, which calls
    // its inventories without a test.
    if (inventory) container.Bind<ShopInventory>().To<IShopInventory>().FromInstance(inventory);
  }
}

}  // namespace palvex

PV_REGISTER_SETTINGS(palvex::ShopInventory, "ShopInventory");
PV_REGISTER_SETTINGS(palvex::ShopConfiguration, "ShopConfiguration");
PV_REGISTER_SETTINGS(palvex::ShopSettingsInstaller, "ShopSettingsInstaller");

// A page must hold an icon, and an inventory category the shop asks for finds the first inventory
// of that id, so a second one with the same id would never be shown.
PV_REGISTER_SETTINGS_CHECK(palvex::ShopConfiguration, [](const palvex::ShopConfiguration& configuration,
                                                         pv::assets::CheckContext& context) {
  // With 0, BoundedAddElement would refuse even the first good and ShopView::FillContentList would
  // throw.
  if (configuration.maxItemsPerPage < 1) {
    context.Report(configuration.assetPath(), "/fields/maxItemsPerPage", "a page must hold at least 1 item");
  }
  std::set<std::string> seen;
  for (size_t i = 0; i < configuration.Inventories.size(); ++i) {
    const auto& inventory = configuration.Inventories[i];
    // The null test comes first because the next branch reads the inventory. insert().second is
    // false for an id already in the set, so the ids a, b, a report index 2.
    if (!inventory) {
      context.Report(configuration.assetPath(), "/fields/Inventories/" + std::to_string(i), "an inventory is missing");
    } else if (!seen.insert(inventory->categoryId).second) {
      context.Report(configuration.assetPath(), "/fields/Inventories/" + std::to_string(i),
                     "the category '" + inventory->categoryId + "' is already listed");
    }
  }
});

// Lock state, equipping and the search on a page all go by this id, so two goods sharing one could
// not be told apart there. The set covers one inventory: the same id in another is not reported.
PV_REGISTER_SETTINGS_CHECK(palvex::ShopInventory, [](const palvex::ShopInventory& inventory, pv::assets::CheckContext& context) {
  std::set<std::string> seen;
  for (size_t i = 0; i < inventory.inventory.size(); ++i) {
    const std::string& id = inventory.inventory[i].inventoryId;
    std::string path = "/fields/inventory/" + std::to_string(i) + "/inventoryId";
    if (id.empty()) context.Report(inventory.assetPath(), path, "a good needs an inventory id");
    else if (!seen.insert(id).second) context.Report(inventory.assetPath(), path, "the inventory id '" + id + "' is used twice");
  }
});
