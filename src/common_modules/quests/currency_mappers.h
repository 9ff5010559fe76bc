// Rewards into the player's wallet: one mapper per currency ("coins", "keys"), found by the
// reward's type through CurrencyMappersContainer; CurrencyContentMapper applies rewards.
// Depends on persistence (BaseUserProfileModel, Currencies), quest_config.h.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "common_modules/quests/quest_config.h"
#include "persistence/base_user_profile_model.h"
#include "platform/di/inject.h"

namespace palvex {

class ICurrencyMapper {
 public:
  virtual ~ICurrencyMapper() = default;
  virtual void Apply(const RewardData& data) = 0;
};

// Adds the amount to "coins"; a refused update is logged ("Can't added coins", information).
class GoldCurrencyMapper : public ICurrencyMapper {
 public:
  using Inject = pv::di::Ctor<BaseUserProfileModel&>;
  explicit GoldCurrencyMapper(BaseUserProfileModel& profile) : profile_(profile) {}
  void Apply(const RewardData& data) override;

 private:
  BaseUserProfileModel& profile_;
};

// Adds the amount to "keys"; a refused update is logged as an error ("Can't added keys").
class KeysCurrencyMapper : public ICurrencyMapper {
 public:
  using Inject = pv::di::Ctor<BaseUserProfileModel&>;
  explicit KeysCurrencyMapper(BaseUserProfileModel& profile) : profile_(profile) {}
  void Apply(const RewardData& data) override;

 private:
  BaseUserProfileModel& profile_;
};

class CurrencyMappersContainer {
 public:
  using Inject = pv::di::Ctor<GoldCurrencyMapper&, KeysCurrencyMapper&>;
  CurrencyMappersContainer(GoldCurrencyMapper& gold, KeysCurrencyMapper& keys);

  // The mapper of the currency; throws std::runtime_error "not found mapper from : <type>".
  ICurrencyMapper& Get(const std::string& type) const;

 private:
  std::map<std::string, ICurrencyMapper*, std::less<>> mappers_;
};

class CurrencyContentMapper {
 public:
  using Inject = pv::di::Ctor<const CurrencyMappersContainer&>;
  explicit CurrencyContentMapper(const CurrencyMappersContainer& container) : container_(container) {}

  void ApplyContent(const RewardData& data) { container_.Get(data.Type).Apply(data); }
  void ApplyContent(const std::vector<RewardData>& data) {
    for (const RewardData& reward : data) ApplyContent(reward);
  }

 private:
  const CurrencyMappersContainer& container_;
};

}  // namespace palvex
