/*
 * Turns the configured goods of one inventory category into fresh snapshots, groups the same
 * objects by unlock category and then raises OnInventoryUpdated. Initialize picks the category and
 * ties LoadInventory to the profile's update event, so a change in what the player owns leads to a
 * full rebuild until Dispose. A rebuild replaces every good, so pointers taken earlier describe
 * the older state.
 */
#include "common_modules/shop/shop_model.h"

#include <algorithm>
#include <stdexcept>

namespace palvex {

// A category seen for the first time gets a new group at the end: goods with the categories 2, 0,
// 2 give group 2 with two goods, then group 0 with one.
void CategorizedGoods::Add(const ShopItemPtr& good) {
  auto group = std::find_if(groups_.begin(), groups_.end(), [&](const Group& g) { return g.first == good->CategoryId(); });
  if (group == groups_.end()) group = groups_.insert(groups_.end(), {good->CategoryId(), {}});
  group->second.push_back(good);
}

const std::vector<ShopItemPtr>* CategorizedGoods::Find(int category) const {
  for (const Group& group : groups_) {
    if (group.first == category) return &group.second;
  }
  return nullptr;
}

ShopModel::ShopModel(BaseUserProfileModel& userProfileModel, std::vector<IShopInventory*> shopInventories)
    : userProfileModel_(userProfileModel), shopInventories_(std::move(shopInventories)) {}

// Loads before subscribing, so when the category is unknown the exception leaves no new
// subscription behind.
void ShopModel::Initialize(const std::string& categoryInventoryId) {
  LoadCategoryInventory(categoryInventoryId);
  inventorySubscription_ = pv::ScopedConnection(userProfileModel_.OnInventoryUpdated, [this] { LoadInventory(); });
}

void ShopModel::Dispose() {
  OnInventoryUpdated.Clear();
  inventorySubscription_.Disconnect();
  currentInventoryCategoryId_.reset();
}

void ShopModel::LoadCategoryInventory(const std::string& inventoryCategoryId) {
  if (currentInventoryCategoryId_ == inventoryCategoryId) return;
  currentInventoryCategoryId_ = inventoryCategoryId;
  auto found = std::find_if(shopInventories_.begin(), shopInventories_.end(),
                            [&](const IShopInventory* inventory) { return inventory->InventoryCategoryId() == inventoryCategoryId; });
  if (found == shopInventories_.end()) {
    currentShopInventory_ = nullptr;  // a later rebuild must not show another category's goods under this id
    throw std::runtime_error("ShopModel::LoadCategoryInventory(): no shop inventory has the category '" + inventoryCategoryId + "'");
  }
  // Points into an inventory object that the model does not own, so that object must outlive its
  // use here.
  currentShopInventory_ = &(*found)->Inventory();
  LoadInventory();
}

void ShopModel::LoadInventory() {
  std::vector<ShopItemPtr> goods;
  CategorizedGoods categorized;
  if (currentShopInventory_) {
    for (const ShopGoodData& data : *currentShopInventory_) {
      auto good = std::make_shared<InventoryGood>();
      good->inventoryId = data.InventoryId();
      good->categoryId = data.CategoryId();
      good->cost = data.Cost();
      good->currencyType = data.CurrencyType();
      good->icon = data.Icon();
      good->previewTemplate = data.PreviewTemplate();
      // Owning a good can only open it: configured locked and owned gives unlocked, while a good
      // configured unlocked stays so without asking the profile.
      good->isLocked = data.IsLocked() && !userProfileModel_.HasItem(data.InventoryId());
      categorized.Add(good);
      goods.push_back(std::move(good));
    }
  }
  // Both lists are replaced before the event is raised, so its handlers read goods and groups of
  // the same snapshot.
  inventory_ = std::move(goods);
  categorizedInventory_ = std::move(categorized);
  OnInventoryUpdated.Raise();
}

ShopItemPtr ShopModel::SelectedItem() const {
  std::string equipped = userProfileModel_.GetEquippedItemId(currentInventoryCategoryId_.value_or(""));
  auto found = std::find_if(inventory_.begin(), inventory_.end(), [&](const ShopItemPtr& good) { return good->InventoryId() == equipped; });
  return found == inventory_.end() ? nullptr : *found;
}

void ShopModel::SetSelectedItem(const ShopItemPtr& value) {
  // Compares objects, not ids: after a rebuild the same good is a new object and passes this test.
  if (value == selectedShopItem_) return;
  selectedShopItem_ = value;
  if (!value || value->IsLocked()) return;
  // A good configured as unlocked may be absent from the player's inventory; it is then recorded
  // but not equipped.
  if (userProfileModel_.HasItem(value->InventoryId())) {
    userProfileModel_.EquipItem(currentInventoryCategoryId_.value_or(""), value->InventoryId());
  }
}

std::vector<ShopItemPtr> ShopModel::LockedForRewardItems() const {
  std::vector<ShopItemPtr> locked;
  for (const ShopItemPtr& good : inventory_) {
    if (good->CategoryId() == int(ShopCategory::UnlockAsReward) && good->IsLocked()) locked.push_back(good);
  }
  return locked;
}

// The reference points into the current grouping and holds only until the next LoadInventory.
const std::vector<ShopItemPtr>& ShopModel::GetCategoryItems(int category) const {
  if (const std::vector<ShopItemPtr>* goods = categorizedInventory_.Find(category)) return *goods;
  throw std::out_of_range("ShopModel::GetCategoryItems(): no good of the current inventory has the category " +
                          std::to_string(category));
}

}  // namespace palvex
