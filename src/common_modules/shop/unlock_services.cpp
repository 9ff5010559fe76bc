/*
 * Completes an unlock only when the reward manager answers.
 */
#include "common_modules/shop/unlock_services.h"

namespace palvex {

bool BaseUnlockWithRewardService::Unlock(const ShopItemPtr& item, std::function<void(bool)> callback) {
  // The callback stays silent here, so the unlock manager can offer the good to its next service.
  if (item->CurrencyType() != Currencies::REWARD) return false;
  if (!rewardManager_.IsRewardAvailable()) {
    if (callback) callback(false);
    return true;
  }
  rewardManager_.GetReward([this, item, callback = std::move(callback)](bool granted) {
    // Unlocking precedes the callback, which therefore finds the good already added.
    if (granted) UnlockInternal(*item);
    if (callback) callback(granted);
  });
  return true;
}

}  // namespace palvex
