// UserData: the saved player record: name, equipped item per slot, and the level number.
// Does not: enforce the minimum level (UserProfileController raises 0 to 1) or save itself.
// Depends on persistence/saveable_base.h, persistence/serializable_dictionary.h.
#pragma once

#include <cstdint>
#include <string>

#include "persistence/saveable_base.h"
#include "persistence/serializable_dictionary.h"

namespace palvex {

class UserData final : public SaveableBase {
 public:
  static constexpr std::string_view kTypeName = "palvex::UserData";

  UserData() : SaveableBase(kTypeName) {}

  std::string Name = "Player";
  // Item slot (item type) to the id of the item equipped in it.
  SerializableDictionary<std::string, std::string> EquippedItemIds;
  std::int32_t Level = 0;

  void InitDefaultData() override {
    Name = "Player";
    EquippedItemIds.Clear();
    Level = 0;
  }
  void Serialize(Archive& archive) override {
    archive.Member("Name", Name);
    archive.Member("EquippedItemIds", EquippedItemIds);
    archive.Member("Level", Level);
  }
};

}  // namespace palvex
