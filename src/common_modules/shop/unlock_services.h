// The abstract unlock services a game derives its own from: BaseUnlockService (adds the good to the
// player's inventory once it is paid), BaseUnlockWithRewardService (takes goods paid with "reward":
// a rewarded video through an IRewardManager) and BaseUnlockWithSpendableService<T> (pays a good's
// cost from the wallet currency the good names).
// A game binds its concrete services as IUnlockService; the unlock manager asks them in binding
// order, so the order decides who takes a good that several would.
// Depends on shop_items.h, persistence/base_user_profile_model.h.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>

#include "common_modules/shop/shop_items.h"
#include "persistence/base_user_profile_model.h"
#include "persistence/currencies.h"

namespace palvex {

class BaseUnlockService : public IUnlockService {
 public:
  explicit BaseUnlockService(BaseUserProfileModel& userProfileModel) : UserProfileModel(userProfileModel) {}

  bool Unlock(const ShopItemPtr& item, std::function<void(bool)> callback) override = 0;
  // The inventory entry a good stands for, for games that keep goods elsewhere.
  virtual std::shared_ptr<IInventoryItem> ConvertGoodToInventory(const IShopItem& item) = 0;

 protected:
  // Adds one of the good to the player's inventory (which raises the profile's OnInventoryUpdated).
  void UnlockInternal(const IShopItem& item) { UserProfileModel.AddItem(item.InventoryId(), 1); }

  BaseUserProfileModel& UserProfileModel;
};

class BaseUnlockWithRewardService : public BaseUnlockService {
 public:
  BaseUnlockWithRewardService(BaseUserProfileModel& userProfileModel, IRewardManager& rewardManager)
      : BaseUnlockService(userProfileModel), rewardManager_(rewardManager) {}

  // Takes goods whose currency is "reward". With a reward available it asks for it and unlocks the
  // good once it is granted; the callback hears whether it was. Without one, the callback hears false.
  bool Unlock(const ShopItemPtr& item, std::function<void(bool)> callback) override;

 private:
  IRewardManager& rewardManager_;
};

// T is the type a good's cost must be of: a service over std::int32_t (the cost's own type) takes
// every good that reaches it, a service over any other type none.
template <typename T>
class BaseUnlockWithSpendableService : public BaseUnlockService {
 public:
  using BaseUnlockService::BaseUnlockService;

  // Spends the cost in the good's currency; refused (callback false, nothing unlocked) when the
  // wallet would go below zero, which it does for any positive cost in a currency never seen.
  bool Unlock(const ShopItemPtr& item, std::function<void(bool)> callback) override {
    if constexpr (!std::is_same_v<T, std::int32_t>) {
      return false;
    } else {
      bool paid = UserProfileModel.TryUpdateWallet(item->CurrencyType(), -double(item->Cost()));
      if (paid) UnlockInternal(*item);
      if (callback) callback(paid);
      return true;
    }
  }
};

}  // namespace palvex
