// What the shop trades in: the unlock category of a good and the interfaces through which the
// model, the controller, the unlock services and the screens see goods, inventories, unlock
// services and the source of rewarded unlocks.
// Goods are passed as shared pointers because identity matters: the model makes new good objects
// at each reload, and the screens tell "the same good" from "a good with the same id".
// Does not: own or store goods (ShopModel snapshots them; settings assets configure them).
// Depends on persistence/inventory_item.h, platform/assets (templates, enum names), platform/canvas (sprites).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "persistence/inventory_item.h"
#include "platform/assets/fields.h"
#include "platform/assets/template.h"
#include "platform/canvas/sprite.h"

namespace palvex {

// How a good is unlocked; the number is the good's CategoryId.
enum class ShopCategory : std::int32_t { UnlockForCoins = 0, UnlockAsReward = 1, UnlockWithKeys = 2 };

class IPreviewableItem {
 public:
  virtual ~IPreviewableItem() = default;
  // The object template shown as the good's preview (null: nothing to show).
  virtual std::shared_ptr<const pv::assets::Template> PreviewTemplate() const = 0;
};

class IShopInventoryItem : public IInventoryItem {
 public:
  // A ShopCategory value.
  virtual int CategoryId() const = 0;
  virtual int Cost() const = 0;
  // The wallet currency that pays the good ("coins", "keys"), or "reward" for a rewarded video.
  virtual std::string CurrencyType() const = 0;
};

class IShopItem : public IShopInventoryItem, public IPreviewableItem {
 public:
  virtual std::shared_ptr<const pv::canvas::Sprite> Icon() const = 0;
  virtual bool IsLocked() const = 0;
};

using ShopItemPtr = std::shared_ptr<const IShopItem>;

class ShopGoodData;

class IShopInventory {
 public:
  virtual ~IShopInventory() = default;
  virtual std::string InventoryCategoryId() const = 0;
  virtual const std::vector<ShopGoodData>& Inventory() const = 0;
};

class IRewardManager {
 public:
  virtual ~IRewardManager() = default;
  virtual bool IsRewardAvailable() const = 0;
  // Asks for the reward; `action` learns whether it was granted (on the main thread).
  virtual void GetReward(std::function<void(bool)> action) = 0;
};

class IUnlockService {
 public:
  virtual ~IUnlockService() = default;
  // True when this service takes the item, and then reports the outcome through `callback` (which
  // may be empty); false when the item is not of its kind.
  virtual bool Unlock(const ShopItemPtr& item, std::function<void(bool)> callback) = 0;
};

}  // namespace palvex

template <>
struct pv::assets::EnumNames<palvex::ShopCategory> {
  static constexpr std::pair<palvex::ShopCategory, std::string_view> values[] = {
      {palvex::ShopCategory::UnlockForCoins, "UnlockForCoins"},
      {palvex::ShopCategory::UnlockAsReward, "UnlockAsReward"},
      {palvex::ShopCategory::UnlockWithKeys, "UnlockWithKeys"}};
};
