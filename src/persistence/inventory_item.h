// IInventoryItem: anything that can be owned; it is counted in UserInventory under its InventoryId.
#pragma once

#include <string>

namespace palvex {

class IInventoryItem {
 public:
  virtual ~IInventoryItem() = default;
  virtual std::string InventoryId() const = 0;
};

}  // namespace palvex
