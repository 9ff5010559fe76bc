// UnlockManager: hands a locked good to the bound unlock services, in binding order, until one of
// them takes it. Shared by every shop view of a scene.
// Does not: pay or grant anything itself (the services do).
// Depends on shop_items.h, persistence/base_user_profile_model.h.
#pragma once

#include <functional>
#include <vector>

#include "common_modules/shop/shop_items.h"
#include "persistence/base_user_profile_model.h"
#include "platform/di/inject.h"

namespace palvex {

class UnlockManager {
 public:
  using Inject = pv::di::Ctor<BaseUserProfileModel&, std::vector<IUnlockService*>>;
  UnlockManager(BaseUserProfileModel& profileModel, std::vector<IUnlockService*> unlockService)
      : profileModel_(profileModel), unlockService_(std::move(unlockService)) {}

  // Whether the player does not own the good.
  bool IsLocked(const IShopItem& item) const { return !profileModel_.HasItem(item.InventoryId()); }
  // An owned good reports success at once, asking no service. Otherwise the first service that
  // takes the good reports through `callback` (may be empty); when none does, the callback hears
  // false and the result is false.
  bool Unlock(const ShopItemPtr& item, const std::function<void(bool)>& callback);

 private:
  BaseUserProfileModel& profileModel_;
  std::vector<IUnlockService*> unlockService_;
};

}  // namespace palvex
