/*
 * Forwards in both directions between the game and the mediation SDK: SDK signals are raised again
 * as the adapter's own events, and application pauses go down to the SDK. Construction only stores
 * the keys and references; nothing is forwarded until Initialize has run.
 */
#include "services/ads/mediation_ads_adapter.h"

#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace palvex {

using pv::sdk::AdError;

MediationAdsAdapter::MediationAdsAdapter(std::string iosAppKey, std::string androidAppKey,
                                         pv::sdk::AdMediation& mediation, MonoEventsBroadcaster& monoEventsBroadcaster)
    : iosAppKey_(std::move(iosAppKey)),
      androidAppKey_(std::move(androidAppKey)),
      mediation_(mediation),
      monoEventsBroadcaster_(monoEventsBroadcaster) {}

// Meant to run once: connections_ is only added to, so a second call would raise each event twice.
// The signals are connected before the first LoadInterstitial, so that its ready report is not
// missed, and pauses are passed on only after Init.
void MediationAdsAdapter::Initialize() {
  bool ios = pv::Engine::Current().device().platform() == "iOS";
  mediation_.Init(ios ? iosAppKey_ : androidAppKey_,
                  {pv::sdk::AdUnit::RewardedVideo, pv::sdk::AdUnit::Banner, pv::sdk::AdUnit::Interstitial});

  auto& m = mediation_;
  // The lambdas capture `this`. connections_ is the last member and so is destroyed first, while
  // the events they raise still exist.
  connections_.emplace_back(m.interstitialReady, [this] { InterstitialAdReadyEvent.Raise(); });
  connections_.emplace_back(m.interstitialOpened, [this] { InterstitialAdOpenEvent.Raise(); });
  connections_.emplace_back(m.interstitialShowFailed, [this](AdError e) { InterstitialAdFailEvent.Raise(e.description); });
  connections_.emplace_back(m.interstitialClosed, [this] { InterstitialAdCloseEvent.Raise(); });
  connections_.emplace_back(m.rewardedVideoClosed, [this] { RewardedCloseEvent.Raise(); });
  // Unlike the interstitial's error text, this one carries the code: code 7 with "no fill" becomes
  // "7 : no fill".
  connections_.emplace_back(m.rewardedVideoShowFailed, [this](AdError e) {
    RewardedFailedEvent.Raise(std::to_string(e.code) + " : " + e.description);
  });
  // The reward's details are dropped; listeners learn only that one was granted.
  connections_.emplace_back(m.rewardedVideoRewarded, [this](pv::sdk::AdReward) { RewardedRewardedEvent.Raise(); });
  connections_.emplace_back(m.rewardedVideoAvailabilityChanged,
                            [this](bool available) { RewardedVideoAvailabilityChangedEvent.Raise(available); });
  connections_.emplace_back(m.bannerLoadFailed, [this](AdError e) { BannerFailEvent.Raise(e.description); });
  connections_.emplace_back(m.bannerLoaded, [this] { BannerShowEvent.Raise(); });

  mediation_.ValidateIntegration();
  mediation_.ShouldTrackNetworkState(true);
  mediation_.LoadInterstitial();
  connections_.emplace_back(monoEventsBroadcaster_.ApplicationPause, [this](bool paused) { mediation_.OnApplicationPause(paused); });
  pv::log::Info("MediationAdsAdapter: the mediation SDK is initialised");
}

}  // namespace palvex
