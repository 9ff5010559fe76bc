/*
 * Passes requests between view, model and unlock manager while owning none of them. Open() sets
 * the view handle and Close() clears it, so updates and unlock results that arrive with no view
 * open reach no view.
 */
#include "common_modules/shop/shop_controller.h"

#include "common_modules/shop/shop_view.h"

namespace palvex {

void ShopController::Open(ShopView& shopView) {
  shopView_ = pv::HandleOf(shopView);
  shopModel_.Initialize(shopView.ShopInventoryCategory());
  // The model's first update fired inside Initialize, before this subscription: fill explicitly.
  modelUpdated_ = pv::ScopedConnection(shopModel_.OnInventoryUpdated, [this] { ListShopItems(); });
  shopView.FillContentList(shopModel_.categorizedInventory(), shopModel_.SelectedItem());
}

void ShopController::Close() {
  // Cleared first, so an update raised while the model is disposed refills nothing.
  shopView_ = {};
  shopModel_.Dispose();
}

void ShopController::UnlockItem(const ShopItemPtr& item) {
  if (!item || !item->IsLocked()) return;
  // Expires with the controller; the callback tests it before touching any member.
  std::weak_ptr<bool> alive = alive_;
  unlockManager_.Unlock(item, [this, alive, item](bool unlocked) {
    if (!unlocked || alive.expired()) return;
    if (ShopView* view = shopView_.get()) view->SelectItem(item);
  });
}

void ShopController::UnlockRandomWithReward() {
  std::vector<ShopItemPtr> locked = shopModel_.LockedForRewardItems();
  if (locked.empty()) return;
  // Both bounds are inclusive: three locked goods give 0 to 2. An empty list would wrap size() -
  // 1, hence the return above.
  std::uniform_int_distribution<size_t> index(0, locked.size() - 1);
  UnlockItem(locked[index(random_)]);
}

void ShopController::ListShopItems() {
  if (ShopView* view = shopView_.get()) view->FillContentList(shopModel_.categorizedInventory(), shopModel_.SelectedItem());
}

}  // namespace palvex
