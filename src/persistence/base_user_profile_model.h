// BaseUserProfileModel: the service through which game, shop and quests read and change the
// player's profile (wallet, inventory, equipped items), raising change events for the UI. Every
// call fetches the records from the DataContainer, so it always works on the registered objects.
// Does not: save (changes reach disk at the next DataContainer::Save()) or hold state of its own.
// Depends on persistence/data_container.h, persistence/user_data.h, persistence/user_inventory.h,
// persistence/user_stats.h, platform/engine/event.h, platform/di/inject.h.
#pragma once

#include <string>
#include <string_view>

#include "persistence/data_container.h"
#include "persistence/user_data.h"
#include "persistence/user_inventory.h"
#include "persistence/user_stats.h"
#include "platform/di/inject.h"
#include "platform/engine/event.h"

namespace palvex {

class BaseUserProfileModel {
 public:
  // The item every player owns, and the one equipped in a slot that holds nothing.
  static constexpr std::string_view DEFAULT_ITEM_ID = "default_item";
  // The slot CurrentItemId() reads and writes.
  static constexpr std::string_view CURRENT_ITEM_CATEGORY = "current_item";

  using Inject = pv::di::Ctor<DataContainer&>;
  explicit BaseUserProfileModel(DataContainer& dataContainer) : dataContainer_(dataContainer) {}

  // After an item is equipped, with the UserData record.
  pv::Event<UserData&> OnDataUpdated;
  // Offered to games that keep statistics; this model never raises it.
  pv::Event<UserStats&> OnStatsUpdated;
  // After AddItem.
  pv::Event<> OnInventoryUpdated;
  // After a successful wallet update and after every wallet reset.
  pv::Event<> OnWalletUpdated;

  double GetCurrencyCount(const std::string& currency) const;
  // Adds `amount` unless the count would go below 0; raises OnWalletUpdated only on success.
  bool TryUpdateWallet(const std::string& currency, double amount);
  // Sets the count to 0 and raises OnWalletUpdated (also when it was 0 already).
  void ResetWallet(const std::string& currency);
  // Adds `count` to the item and raises OnInventoryUpdated.
  void AddItem(const std::string& itemId, double count);
  // True for DEFAULT_ITEM_ID; otherwise whether the inventory has an entry for the item.
  bool HasItem(const std::string& itemId) const;
  // The item equipped in the slot, or DEFAULT_ITEM_ID when the slot holds nothing.
  std::string GetEquippedItemId(const std::string& itemType) const;
  // Equips the item in the slot (replacing) and raises OnDataUpdated.
  void EquipItem(const std::string& itemType, const std::string& inventoryId);

  std::string CurrentItemId() const { return GetEquippedItemId(std::string(CURRENT_ITEM_CATEGORY)); }
  void SetCurrentItemId(const std::string& inventoryId) { EquipItem(std::string(CURRENT_ITEM_CATEGORY), inventoryId); }

 private:
  UserInventory& inventory() const { return dataContainer_.GetData<UserInventory>(); }
  UserData& userData() const { return dataContainer_.GetData<UserData>(); }

  DataContainer& dataContainer_;
};

}  // namespace palvex
