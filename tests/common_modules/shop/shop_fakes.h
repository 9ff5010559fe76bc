// Goods, inventories and unlock services for the shop's tests: a reward source that answers when
// the test says, and concrete services over the library's abstract ones.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common_modules/shop/shop_settings.h"
#include "common_modules/shop/unlock_services.h"
#include "platform/di/inject.h"

namespace palvex::testing {

inline ShopGoodData Good(std::string id, ShopCategory category, int cost = 0, bool locked = true, std::string currency = "coins") {
  ShopGoodData good;
  good.inventoryId = std::move(id);
  good.category = category;
  good.cost = cost;
  good.isLocked = locked;
  good.currencyType = std::move(currency);
  return good;
}

inline std::shared_ptr<ShopInventory> Inventory(std::string categoryId, std::vector<ShopGoodData> goods) {
  auto inventory = std::make_shared<ShopInventory>();
  inventory->categoryId = std::move(categoryId);
  inventory->inventory = std::move(goods);
  return inventory;
}

// Grants or refuses when the test calls Answer(); counts the requests.
class FakeRewardManager : public IRewardManager {
 public:
  bool available = true;
  int requests = 0;

  bool IsRewardAvailable() const override { return available; }
  void GetReward(std::function<void(bool)> action) override {
    ++requests;
    pending_ = std::move(action);
  }
  void Answer(bool granted) { std::exchange(pending_, nullptr)(granted); }
  bool waiting() const { return bool(pending_); }

 private:
  std::function<void(bool)> pending_;
};

class RewardUnlockService : public BaseUnlockWithRewardService {
 public:
  using Inject = pv::di::Ctor<BaseUserProfileModel&, IRewardManager&>;
  using BaseUnlockWithRewardService::BaseUnlockWithRewardService;
  std::shared_ptr<IInventoryItem> ConvertGoodToInventory(const IShopItem&) override { return nullptr; }
};

// Over std::int32_t a spendable service takes every good; over T it takes none.
template <typename T>
class SpendUnlockService : public BaseUnlockWithSpendableService<T> {
 public:
  using Inject = pv::di::Ctor<BaseUserProfileModel&>;
  using BaseUnlockWithSpendableService<T>::BaseUnlockWithSpendableService;
  std::shared_ptr<IInventoryItem> ConvertGoodToInventory(const IShopItem&) override { return nullptr; }
};

}  // namespace palvex::testing
