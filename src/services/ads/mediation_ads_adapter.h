// MediationAdsAdapter: the thin layer over the ad-mediation SDK. Initialize starts the SDK with the
// running platform's application key (the Android key everywhere but iOS) and the rewarded-video,
// banner and interstitial units, turns the SDK's callbacks into the adapter's events, has the SDK
// check its set-up and follow the network state, loads the first interstitial and passes
// application pauses on to the SDK. Everything else is handed to the SDK as it is.
// Depends on the SDK stand-in (pv::sdk::AdMediation), MonoEventsBroadcaster (core) and the log.
#pragma once

#include <string>
#include <vector>

#include "core/mono_events_broadcaster.h"
#include "platform/di/inject.h"
#include "platform/sdk/ad_mediation/ad_mediation.h"
#include "services/ads/ads_adapter.h"

namespace palvex {

class MediationAdsAdapter : public IAdsAdapter {
 public:
  // The two keys come first, iOS then Android, as binding arguments.
  using Inject = pv::di::Ctor<std::string, std::string, pv::sdk::AdMediation&, MonoEventsBroadcaster&>;
  using Interfaces = pv::di::Types<IAdsAdapter>;

  MediationAdsAdapter(std::string iosAppKey, std::string androidAppKey, pv::sdk::AdMediation& mediation,
                      MonoEventsBroadcaster& monoEventsBroadcaster);

  pv::Event<> BannerShowEvent;
  pv::Event<const std::string&> BannerFailEvent;

  void Initialize() override;

  bool IsInterstitialReady() const override { return mediation_.IsInterstitialReady(); }
  bool IsRewardedAvailable() const override { return mediation_.IsRewardedVideoAvailable(); }
  void ShowInterstitial() override { mediation_.ShowInterstitial(); }
  void ShowRewarded() override { mediation_.ShowRewardedVideo(); }
  void LoadInterstitial() override { mediation_.LoadInterstitial(); }

  void HideBanner() override { mediation_.HideBanner(); }
  void DestroyBanner() override { mediation_.DestroyBanner(); }
  void ShowBanner() override { mediation_.ShowBanner(); }
  void LoadBanner(AdBannerSize bannerSize, AdBannerPosition bannerPosition) override {
    mediation_.LoadBanner(bannerSize, bannerPosition);
  }

 private:
  std::string iosAppKey_;
  std::string androidAppKey_;
  pv::sdk::AdMediation& mediation_;
  MonoEventsBroadcaster& monoEventsBroadcaster_;
  std::vector<pv::ScopedConnection> connections_;
};

}  // namespace palvex
