/*
 * Keeps a count per item id in a dictionary. The calls here that change a count reach it through
 * Entry(), which creates an absent one at 0, while the two queries look without creating.
 */
#include "persistence/user_inventory.h"

namespace palvex {

double& UserInventory::Entry(const std::string& itemId) {
  if (double* count = _inventoryItems.Find(itemId)) return *count;
  _inventoryItems.Set(itemId, 0.0);
  return *_inventoryItems.Find(itemId);
}

void UserInventory::AddItem(const std::string& itemId, double count) { Entry(itemId) += count; }

double UserInventory::GetItemCount(const std::string& itemId) const {
  const double* count = _inventoryItems.Find(itemId);
  return count ? *count : 0.0;
}

bool UserInventory::TryUpdateItem(const std::string& itemId, double amount) {
  double& count = Entry(itemId);
  // With a count of 5, -5 is accepted and leaves 0, while -7 is refused.
  if (count + amount < 0) return false;
  count += amount;
  return true;
}

void UserInventory::ResetItem(const std::string& itemId) { Entry(itemId) = 0.0; }

bool UserInventory::HasItem(const std::string& itemId) const { return _inventoryItems.ContainsKey(itemId); }

}  // namespace palvex
