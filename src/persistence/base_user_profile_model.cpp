/*
 * Wallet and items share one UserInventory, a currency being just another entry, while equipped
 * slots live in UserData. Each change is made in the record first and announced after, so
 * listeners already read the new state.
 */
#include "persistence/base_user_profile_model.h"

namespace palvex {

double BaseUserProfileModel::GetCurrencyCount(const std::string& currency) const {
  return inventory().GetItemCount(currency);
}

bool BaseUserProfileModel::TryUpdateWallet(const std::string& currency, double amount) {
  // A refused update returns before the event, so listeners hear only of changes that took place.
  if (!inventory().TryUpdateItem(currency, amount)) return false;
  OnWalletUpdated.Raise();
  return true;
}

void BaseUserProfileModel::ResetWallet(const std::string& currency) {
  inventory().ResetItem(currency);
  OnWalletUpdated.Raise();
}

void BaseUserProfileModel::AddItem(const std::string& itemId, double count) {
  inventory().AddItem(itemId, count);
  OnInventoryUpdated.Raise();
}

bool BaseUserProfileModel::HasItem(const std::string& itemId) const {
  // The default item counts as owned without needing an inventory entry.
  return itemId == DEFAULT_ITEM_ID || inventory().HasItem(itemId);
}

std::string BaseUserProfileModel::GetEquippedItemId(const std::string& itemType) const {
  const std::string* equipped = userData().EquippedItemIds.Find(itemType);
  return equipped ? *equipped : std::string(DEFAULT_ITEM_ID);
}

void BaseUserProfileModel::EquipItem(const std::string& itemType, const std::string& inventoryId) {
  UserData& data = userData();
  data.EquippedItemIds.Set(itemType, inventoryId);
  OnDataUpdated.Raise(data);
}

}  // namespace palvex
