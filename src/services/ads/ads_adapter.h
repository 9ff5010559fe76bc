// IAdsAdapter: the ads service's view of the mediation SDK: its show and load requests, whether an
// ad is at hand, and the SDK's reports as events. AdBannerSize and AdBannerPosition are the SDK's
// own values, passed through.
// Depends on the engine's events and the ad-mediation SDK's types.
#pragma once

#include <string>

#include "platform/engine/event.h"
#include "platform/sdk/ad_mediation/ad_mediation.h"

namespace palvex {

using AdBannerSize = pv::sdk::AdBannerSize;
using AdBannerPosition = pv::sdk::AdBannerPosition;

class IAdsAdapter {
 public:
  virtual ~IAdsAdapter() = default;

  // Starts the SDK.
  virtual void Initialize() = 0;

  pv::Event<> InterstitialAdReadyEvent;
  pv::Event<> InterstitialAdOpenEvent;
  pv::Event<> InterstitialAdCloseEvent;
  pv::Event<const std::string&> InterstitialAdFailEvent;  // the error text
  pv::Event<bool> RewardedVideoAvailabilityChangedEvent;
  pv::Event<> RewardedCloseEvent;
  pv::Event<const std::string&> RewardedFailedEvent;  // the error text
  pv::Event<> RewardedRewardedEvent;

  virtual bool IsInterstitialReady() const = 0;
  virtual bool IsRewardedAvailable() const = 0;

  virtual void ShowInterstitial() = 0;
  virtual void ShowRewarded() = 0;
  virtual void LoadInterstitial() = 0;

  virtual void HideBanner() = 0;
  virtual void DestroyBanner() = 0;
  virtual void ShowBanner() = 0;
  virtual void LoadBanner(AdBannerSize bannerSize, AdBannerPosition bannerPosition) = 0;
};

}  // namespace palvex
