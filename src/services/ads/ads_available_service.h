// AdsAvailableService: availability questions that also need a network connection: no ad is
// offered while the device reaches no network.
// Depends on AdsService and the engine's device description.
#pragma once

#include <string_view>

#include "platform/di/inject.h"
#include "services/ads/ads_service.h"

namespace palvex {

class AdsAvailableService {
 public:
  using Inject = pv::di::Ctor<AdsService&>;
  explicit AdsAvailableService(AdsService& adsService) : adsService_(adsService) {}

  bool IsRewardedAvailable(std::string_view placement) const { return HasConnection() && adsService_.RewardedAvailable(placement); }
  bool IsInterstitialAvailable(std::string_view placement) const {
    return HasConnection() && adsService_.InterstitialAvailable(placement);
  }
  // By carrier data or by local network (the device of Engine::Current()).
  bool HasConnection() const;

 private:
  AdsService& adsService_;
};

}  // namespace palvex
