// ShopController: connects one open ShopView with its ShopModel and the scene's UnlockManager. It
// opens and closes the model with the view, refills the view after every change of the goods,
// passes selections to the model and unlock requests to the manager, and selects a good in the
// view once it has been unlocked.
// Does not: keep goods (the model does) or decide how a good is paid (the unlock services).
// Depends on shop_model.h, unlock_manager.h; ShopView through its header in the .cpp.
#pragma once

#include <memory>
#include <random>
#include <string>

#include "common_modules/shop/shop_model.h"
#include "common_modules/shop/unlock_manager.h"
#include "platform/di/inject.h"
#include "platform/engine/event.h"
#include "platform/engine/handle.h"

namespace palvex {

class ShopView;

class ShopController {
 public:
  using Inject = pv::di::Ctor<ShopModel&, UnlockManager&>;
  ShopController(ShopModel& shopModel, UnlockManager& unlockManager) : shopModel_(shopModel), unlockManager_(unlockManager) {}

  // Initialises the model with the view's category (which may throw, see ShopModel), follows its
  // changes and fills the view.
  void Open(ShopView& shopView);
  // Forgets the view and disposes the model.
  void Close();
  // Nothing for a missing or unlocked good; otherwise asks the unlock manager, and on success
  // selects the good in the view that is open then.
  void UnlockItem(const ShopItemPtr& item);
  // Unlocks one of the locked reward goods, chosen at random; nothing when there is none.
  void UnlockRandomWithReward();
  void OnItemSelected(const ShopItemPtr& item) { shopModel_.SetSelectedItem(item); }
  void SelectInventoryCategory(const std::string& inventoryCategoryId) { shopModel_.LoadCategoryInventory(inventoryCategoryId); }
  // Refills the open view from the model.
  void ListShopItems();

  ShopModel& shopModel() const { return shopModel_; }

 private:
  ShopModel& shopModel_;
  UnlockManager& unlockManager_;
  pv::Handle<ShopView> shopView_;
  pv::ScopedConnection modelUpdated_;  // replaced when opened again
  std::mt19937 random_{std::random_device{}()};
  // Unlock callbacks may arrive after the controller is gone (a rewarded video outliving the scene).
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace palvex
