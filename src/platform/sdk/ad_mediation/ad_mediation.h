// AdMediation: the ad-mediation SDK, simulated. After Init (application key and ad units) it loads
// interstitials on request and keeps a rewarded video available on its own, each after a delay and
// only when the fill-rate roll finds an ad. Showing puts a full-screen ad over the game (an overlay
// canvas with a countdown and a close button, ad_mediation_overlay.h) and reports opened, closed,
// failed and rewarded; a rewarded ad grants its reward only when it has played to the end. The
// failure rate makes a show of a loaded ad fail. An ad that plays to the end closes by itself in
// headless runs; in a window the player closes it. Tests pick how the next show ends
// (SetNextOutcome). Every callback is raised on the main thread, never inside the call that
// caused it.
// Not here: which placement may show an ad, pauses between ads (the game's ads service).
// Depends on the engine, tasks, the overlay (canvas) and di/inject.h (its constructor's declaration).
#pragma once

#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/di/inject.h"
#include "platform/engine/event.h"
#include "platform/engine/handle.h"
#include "platform/sdk/ad_mediation/ad_mediation_settings.h"
#include "platform/tasks/task.h"

namespace pv {
class Engine;
class SceneObject;
}  // namespace pv

namespace pv::sdk {

class AdOverlay;

enum class AdUnit { RewardedVideo, Banner, Interstitial };
enum class AdBannerSize { Banner, Large, Rectangle, Smart };
enum class AdBannerPosition { Top, Bottom };

struct AdError {
  int code = 0;
  std::string description;
};

// What the simulated network rewarded (the placement it was configured with).
struct AdReward {
  std::string placementName = "DefaultRewardedVideo";
  std::string rewardName = "Virtual Item";
  int rewardAmount = 1;
};

// How a show ends, chosen by a test or a demo for the next show only.
enum class AdOutcome {
  Watched,           // plays to the end (a rewarded ad grants its reward), then closes
  ClosedEarly,       // the player closes it at once: no reward
  RewardAfterClose,  // plays to the end, closes, and the reward arrives shortly after the close
  ShowFailed,        // fails to show although it was loaded
  NeverEnds,         // opens, then reports nothing more, not even its close (a stuck SDK)
};

class AdMediation {
 public:
  // Error codes of the failure callbacks.
  static constexpr int kNotInitialized = 508;
  static constexpr int kNoAdsToShow = 509;
  static constexpr int kNoFill = 510;
  static constexpr int kNoNetwork = 520;
  static constexpr int kShowFailed = 1022;
  // How long after its close a late reward arrives (AdOutcome::RewardAfterClose).
  static constexpr int kLateRewardMs = 500;

  using Inject = di::Ctor<Engine&, const AdMediationSettings&>;
  AdMediation(Engine& engine, const AdMediationSettings& settings);
  ~AdMediation();
  AdMediation(const AdMediation&) = delete;
  AdMediation& operator=(const AdMediation&) = delete;

  // Starts the SDK with the application key for the given units; a rewarded unit starts loading
  // its first video. A second call does nothing. The key is kept and never written out.
  void Init(std::string appKey, const std::vector<AdUnit>& units);
  bool initialized() const { return initialized_; }
  // Logs whether the set-up is complete (initialised, which units), without the key.
  void ValidateIntegration() const;
  // With tracking on, loads fail while the device reaches no network.
  void ShouldTrackNetworkState(bool track) { trackNetwork_ = track; }
  // The application went to the background (true) or came back; a playing ad holds its countdown.
  void OnApplicationPause(bool paused) { paused_ = paused; }

  void LoadInterstitial();
  bool IsInterstitialReady() const { return interstitialReady_; }
  void ShowInterstitial();

  bool IsRewardedVideoAvailable() const { return rewardedAvailable_; }
  void ShowRewardedVideo();

  void LoadBanner(AdBannerSize size, AdBannerPosition position);
  void ShowBanner() { bannerVisible_ = bannerLoaded_; }
  void HideBanner() { bannerVisible_ = false; }
  void DestroyBanner() { bannerLoaded_ = bannerVisible_ = false; }
  bool bannerVisible() const { return bannerVisible_; }

  // Whether an ad is on the screen now.
  bool showing() const { return showing_; }
  // The player presses the overlay's close button (tests and the overlay itself).
  void PressClose() { closePressed_ = true; }
  // How the next show ends instead of the settings' rolls.
  void SetNextOutcome(AdOutcome outcome) { nextOutcome_ = outcome; }

  Event<> interstitialReady;
  Event<AdError> interstitialLoadFailed;
  Event<> interstitialOpened;
  Event<AdError> interstitialShowFailed;
  Event<> interstitialClosed;
  Event<> rewardedVideoOpened;
  Event<AdError> rewardedVideoShowFailed;
  Event<AdReward> rewardedVideoRewarded;
  Event<> rewardedVideoClosed;
  Event<bool> rewardedVideoAvailabilityChanged;
  Event<> bannerLoaded;
  Event<AdError> bannerLoadFailed;

 private:
  enum class Kind { Interstitial, Rewarded };

  Task<void> LoadInterstitialAfterDelay();
  Task<void> LoadRewardedAfterDelay();
  Task<void> LoadBannerAfterDelay();
  Task<void> Play(Kind kind);
  // Why a load fails now (no network, no fill), or nothing when it finds an ad.
  std::optional<AdError> LoadFailure();
  bool Roll(float chance);
  void SetRewardedAvailable(bool available);

  Engine& engine_;
  const AdMediationSettings& settings_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // routines stop once this reads false
  std::mt19937 random_;
  std::string appKey_;
  std::vector<AdUnit> units_;
  bool initialized_ = false;
  bool trackNetwork_ = false;
  bool paused_ = false;
  bool interstitialLoading_ = false;
  bool rewardedLoading_ = false;
  bool interstitialReady_ = false;
  bool rewardedAvailable_ = false;
  bool bannerLoaded_ = false;
  bool bannerVisible_ = false;
  bool showing_ = false;
  bool closePressed_ = false;
  std::optional<AdOutcome> nextOutcome_;
  Handle<AdOverlay> overlay_;
};

}  // namespace pv::sdk
