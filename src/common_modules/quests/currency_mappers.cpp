/*
 * Routes a reward by its currency type to a mapper, which adds the amount to the wallet in the
 * user profile.
 */
#include "common_modules/quests/currency_mappers.h"

#include <stdexcept>

#include "persistence/currencies.h"
#include "platform/engine/log.h"

namespace palvex {

void GoldCurrencyMapper::Apply(const RewardData& data) {
  if (!profile_.TryUpdateWallet(std::string(Currencies::COINS), data.Amount)) pv::log::Info("Can't added coins");
}

void KeysCurrencyMapper::Apply(const RewardData& data) {
  if (!profile_.TryUpdateWallet(std::string(Currencies::KEYS), data.Amount)) pv::log::Error("Can't added keys");
}

// The keys must equal the reward's type string. The map holds plain pointers, so both mappers must
// outlive the container; a further currency needs an entry here.
CurrencyMappersContainer::CurrencyMappersContainer(GoldCurrencyMapper& gold, KeysCurrencyMapper& keys)
    : mappers_{{std::string(Currencies::COINS), &gold}, {std::string(Currencies::KEYS), &keys}} {}

ICurrencyMapper& CurrencyMappersContainer::Get(const std::string& type) const {
  auto it = mappers_.find(type);
  if (it == mappers_.end()) throw std::runtime_error("not found mapper from : " + type);
  return *it->second;
}

}  // namespace palvex
