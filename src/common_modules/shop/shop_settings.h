// The shop's editor-set data: ShopGoodData (one good as configured), ShopInventory (the goods of one
// inventory category, a settings asset), ShopConfiguration (page capacity and every inventory), and
// ShopSettingsInstaller, the settings-asset installer that binds the configuration and each of its
// inventories as an IShopInventory.
// Does not: know what the player owns (ShopModel works out lock states).
// Depends on shop_items.h, platform/assets, platform/di.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "common_modules/shop/shop_items.h"
#include "platform/assets/fields.h"
#include "platform/assets/settings_asset.h"
#include "platform/di/installer.h"

namespace palvex {

class ShopGoodData final : public IShopItem {
 public:
  std::string inventoryId;
  ShopCategory category = ShopCategory::UnlockForCoins;
  int cost = 0;
  bool isLocked = false;  // configured flag: the good has to be unlocked before use
  std::string currencyType;
  std::shared_ptr<const pv::canvas::Sprite> icon;
  std::shared_ptr<const pv::assets::Template> previewTemplate;

  std::string InventoryId() const override { return inventoryId; }
  int CategoryId() const override { return int(category); }
  int Cost() const override { return cost; }
  std::string CurrencyType() const override { return currencyType; }
  std::shared_ptr<const pv::canvas::Sprite> Icon() const override { return icon; }
  bool IsLocked() const override { return isLocked; }
  std::shared_ptr<const pv::assets::Template> PreviewTemplate() const override { return previewTemplate; }

  void VisitFields(pv::assets::FieldReader& f) {
    f("inventoryId", inventoryId)("category", category)("cost", cost)("isLocked", isLocked);
    f("currencyType", currencyType)("icon", icon)("previewTemplate", previewTemplate);
  }
};

class ShopInventory final : public pv::assets::SettingsAsset, public IShopInventory {
 public:
  std::string categoryId;
  std::vector<ShopGoodData> inventory;

  std::string InventoryCategoryId() const override { return categoryId; }
  const std::vector<ShopGoodData>& Inventory() const override { return inventory; }

  void VisitFields(pv::assets::FieldReader& f) { f("categoryId", categoryId)("inventory", inventory); }
};

class ShopConfiguration final : public pv::assets::SettingsAsset {
 public:
  int maxItemsPerPage = 6;  // icons on one showroom page, at least 1
  std::vector<std::shared_ptr<ShopInventory>> Inventories;

  void VisitFields(pv::assets::FieldReader& f) { f("maxItemsPerPage", maxItemsPerPage)("Inventories", Inventories); }
};

class ShopSettingsInstaller final : public pv::assets::SettingsAsset, public pv::di::Installer {
 public:
  std::shared_ptr<palvex::ShopConfiguration> ShopConfiguration;

  // The configuration as an instance, then each of its inventories as an IShopInventory, in order.
  void InstallBindings(pv::di::DiContainer& container) override;

  void VisitFields(pv::assets::FieldReader& f) { f("ShopConfiguration", ShopConfiguration); }
};

}  // namespace palvex
