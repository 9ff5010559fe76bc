// UserInventory: the saved table of counts that is both the wallet (an entry per currency name)
// and the inventory (an entry per owned item id). Counts are doubles; nothing bounds them below
// except TryUpdateItem's refusal.
// Does not: raise events or save (BaseUserProfileModel and DataContainer do).
// Depends on persistence/saveable_base.h, persistence/serializable_dictionary.h.
#pragma once

#include <string>

#include "persistence/saveable_base.h"
#include "persistence/serializable_dictionary.h"

namespace palvex {

class UserInventory final : public SaveableBase {
 public:
  static constexpr std::string_view kTypeName = "palvex::UserInventory";

  UserInventory() : SaveableBase(kTypeName) {}

  // Creates the entry with 0 if absent, then adds `count` (which may be negative).
  void AddItem(const std::string& itemId, double count);
  // The count, or 0 when there is no entry (none is created).
  double GetItemCount(const std::string& itemId) const;
  // Creates the entry with 0 if absent; adds `amount` unless that would take the count below 0,
  // in which case it returns false and leaves the count (the entry stays created).
  bool TryUpdateItem(const std::string& itemId, double amount);
  // Sets the count to 0, creating the entry if absent.
  void ResetItem(const std::string& itemId);
  // Whether the entry exists, whatever its count.
  bool HasItem(const std::string& itemId) const;

  void InitDefaultData() override { _inventoryItems.Clear(); }
  void Serialize(Archive& archive) override { archive.Member("_inventoryItems", _inventoryItems); }

 private:
  double& Entry(const std::string& itemId);

  SerializableDictionary<std::string, double> _inventoryItems;
};

}  // namespace palvex
