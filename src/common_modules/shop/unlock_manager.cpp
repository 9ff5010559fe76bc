/*
 * Settles ownership first, then stops at the first service that accepts.
 */
#include "common_modules/shop/unlock_manager.h"

namespace palvex {

bool UnlockManager::Unlock(const ShopItemPtr& item, const std::function<void(bool)>& callback) {
  if (profileModel_.HasItem(item->InventoryId())) {
    if (callback) callback(true);
    return true;
  }
  for (IUnlockService* service : unlockService_) {
    // True means taken, not unlocked: the service may still report false through the callback.
    if (service->Unlock(item, callback)) return true;
  }
  if (callback) callback(false);
  return false;
}

}  // namespace palvex
