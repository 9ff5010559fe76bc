// ShopModel: the goods of the current inventory category as the player sees them. It snapshots the
// configured goods into InventoryGoods whose lock state comes from the player's inventory, groups
// them by unlock category, rebuilds them whenever the player's inventory changes while it is
// initialised, and reads and sets the equipped good of the category.
// Does not: unlock or pay for anything (UnlockManager), or show anything (ShopView).
// Depends on shop_items.h, shop_settings.h, persistence/base_user_profile_model.h, platform/engine/event.h.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common_modules/shop/shop_items.h"
#include "common_modules/shop/shop_settings.h"
#include "persistence/base_user_profile_model.h"
#include "platform/di/inject.h"
#include "platform/engine/event.h"

namespace palvex {

// Goods grouped by CategoryId; the groups keep the order in which their first good came.
class CategorizedGoods {
 public:
  using Group = std::pair<int, std::vector<ShopItemPtr>>;

  void Add(const ShopItemPtr& good);
  // The group of the category, or nullptr when no good has that category.
  const std::vector<ShopItemPtr>* Find(int category) const;
  const std::vector<Group>& groups() const { return groups_; }
  bool empty() const { return groups_.empty(); }

 private:
  std::vector<Group> groups_;
};

class ShopModel {
 public:
  // A snapshot of one good; IsLocked is its lock state when the snapshot was taken.
  class InventoryGood final : public IShopItem {
   public:
    std::string inventoryId;
    int categoryId = 0;
    int cost = 0;
    std::string currencyType;
    std::shared_ptr<const pv::canvas::Sprite> icon;
    std::shared_ptr<const pv::assets::Template> previewTemplate;
    bool isLocked = false;

    std::string InventoryId() const override { return inventoryId; }
    int CategoryId() const override { return categoryId; }
    int Cost() const override { return cost; }
    std::string CurrencyType() const override { return currencyType; }
    std::shared_ptr<const pv::canvas::Sprite> Icon() const override { return icon; }
    bool IsLocked() const override { return isLocked; }
    std::shared_ptr<const pv::assets::Template> PreviewTemplate() const override { return previewTemplate; }
  };

  using Inject = pv::di::Ctor<BaseUserProfileModel&, std::vector<IShopInventory*>>;
  ShopModel(BaseUserProfileModel& userProfileModel, std::vector<IShopInventory*> shopInventories);

  // After every rebuild of the goods.
  pv::Event<> OnInventoryUpdated;

  // Loads the category, then follows the player's inventory until Dispose().
  void Initialize(const std::string& categoryInventoryId);
  // Drops every subscriber of OnInventoryUpdated, stops following the inventory and forgets the
  // category, so the next Initialize loads it afresh.
  void Dispose();

  // Nothing when the category is the current one. Otherwise makes it current and rebuilds; throws
  // std::runtime_error when no inventory has the id (which then stays current).
  void LoadCategoryInventory(const std::string& inventoryCategoryId);
  // Rebuilds the goods of the current category and raises OnInventoryUpdated.
  void LoadInventory();

  // The good of the category that the player has equipped, or null.
  ShopItemPtr SelectedItem() const;
  // Records the good; equips it when it is unlocked and owned. The same object again changes nothing.
  void SetSelectedItem(const ShopItemPtr& value);
  // The locked goods of category UnlockAsReward, in order.
  std::vector<ShopItemPtr> LockedForRewardItems() const;
  // The goods of one unlock category; throws std::out_of_range when the category has none.
  const std::vector<ShopItemPtr>& GetCategoryItems(int category) const;

  const std::vector<ShopItemPtr>& inventory() const { return inventory_; }
  const CategorizedGoods& categorizedInventory() const { return categorizedInventory_; }
  const std::optional<std::string>& currentInventoryCategoryId() const { return currentInventoryCategoryId_; }

 private:
  BaseUserProfileModel& userProfileModel_;
  std::vector<IShopInventory*> shopInventories_;
  std::vector<ShopItemPtr> inventory_;
  CategorizedGoods categorizedInventory_;
  const std::vector<ShopGoodData>* currentShopInventory_ = nullptr;
  std::optional<std::string> currentInventoryCategoryId_;
  ShopItemPtr selectedShopItem_;
  pv::ScopedConnection inventorySubscription_;
};

}  // namespace palvex
