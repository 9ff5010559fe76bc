/*
 * Simulates an ad network with delays, random rolls and events. A load waits its configured
 * seconds, asks LoadFailure for a verdict, then sets a flag and raises an event. Play uses up the
 * flag of a loaded ad, puts up the overlay, counts frame time until the close and raises the
 * events on the way. The routines are started without being awaited and may outlast the object, so
 * each copies alive_ before its first wait and reads it after a wait before touching a member.
 */
#include "platform/sdk/ad_mediation/ad_mediation.h"

#include <algorithm>
#include <utility>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_object.h"
#include "platform/sdk/ad_mediation/ad_mediation_overlay.h"
#include "platform/tasks/waits.h"

namespace pv::sdk {

namespace {

// Turns 0.5 into 500; a negative setting becomes no delay.
int Milliseconds(float seconds) { return int(std::max(0.0f, seconds) * 1000); }

const char* UnitName(AdUnit unit) {
  switch (unit) {
    case AdUnit::RewardedVideo: return "rewarded video";
    case AdUnit::Banner: return "banner";
    case AdUnit::Interstitial: return "interstitial";
  }
  return "?";
}

}  // namespace

// A non-zero seed repeats the same rolls for the same sequence of calls.
AdMediation::AdMediation(Engine& engine, const AdMediationSettings& settings)
    : engine_(engine),
      settings_(settings),
      random_(settings.randomSeed != 0 ? std::uint32_t(settings.randomSeed) : std::random_device{}()) {}

AdMediation::~AdMediation() {
  *alive_ = false;
  // The overlay sits in the persistent scene, not in this object, so it has to be removed
  // explicitly.
  if (overlay_ && engine_.isRunning()) engine_.Destroy(overlay_->sceneObject());
}

void AdMediation::Init(std::string appKey, const std::vector<AdUnit>& units) {
  if (initialized_) return;
  appKey_ = std::move(appKey);
  units_ = units;
  initialized_ = true;
  // Only the rewarded unit starts work here; interstitials and banners wait for their load calls.
  if (std::find(units_.begin(), units_.end(), AdUnit::RewardedVideo) != units_.end()) LoadRewardedAfterDelay();
}

void AdMediation::ValidateIntegration() const {
  if (!initialized_) {
    log::Warning("AdMediation: integration incomplete: Init() has not been called");
    return;
  }
  std::string units;
  for (AdUnit unit : units_) units += std::string(units.empty() ? "" : ", ") + UnitName(unit);
  log::Info(std::string("AdMediation: integration valid; application key ") + (appKey_.empty() ? "missing" : "set") +
            "; units: " + (units.empty() ? "none" : units));
}

bool AdMediation::Roll(float chance) {
  // The distribution requires a probability within 0..1, so settings outside it are clamped: 1.5
  // acts as 1.
  return std::bernoulli_distribution(std::clamp(double(chance), 0.0, 1.0))(random_);
}

// The first reason that applies wins. The roll comes last, so a load stopped by an earlier reason
// draws no random number.
std::optional<AdError> AdMediation::LoadFailure() {
  if (!initialized_) return AdError{kNotInitialized, "Init() has not been called"};
  if (trackNetwork_ && engine_.device().reachability() == NetworkReachability::NotReachable) {
    return AdError{kNoNetwork, "No internet connection"};
  }
  if (!Roll(settings_.fillRate)) return AdError{kNoFill, "No fill"};
  return std::nullopt;
}

void AdMediation::SetRewardedAvailable(bool available) {
  // Listeners hear about changes only, not about a repeated value.
  if (rewardedAvailable_ == available) return;
  rewardedAvailable_ = available;
  rewardedVideoAvailabilityChanged.Raise(available);
}

void AdMediation::LoadInterstitial() {
  if (interstitialLoading_ || interstitialReady_) return;
  LoadInterstitialAfterDelay();
}

Task<void> AdMediation::LoadInterstitialAfterDelay() {
  auto alive = alive_;
  // Set before the wait, so that further requests during the delay are dropped by
  // LoadInterstitial.
  interstitialLoading_ = true;
  co_await Delay(Milliseconds(settings_.interstitialLoadSeconds));
  if (!*alive) co_return;
  // Cleared before either event is raised, so a handler of the failure can ask for another load at
  // once.
  interstitialLoading_ = false;
  if (std::optional<AdError> failure = LoadFailure()) {
    interstitialLoadFailed.Raise(*failure);
    co_return;
  }
  interstitialReady_ = true;
  interstitialReady.Raise();
}

// The network keeps one rewarded video at hand: it tries again after every miss.
Task<void> AdMediation::LoadRewardedAfterDelay() {
  if (rewardedLoading_) co_return;
  auto alive = alive_;
  // Stays set through all retries, so a second call cannot start a parallel loop. Misses raise no
  // event; with a fill rate of 0 the loop runs until the object is destroyed.
  rewardedLoading_ = true;
  do {
    co_await Delay(Milliseconds(settings_.rewardedLoadSeconds));
    if (!*alive) co_return;
  } while (LoadFailure());
  rewardedLoading_ = false;
  SetRewardedAvailable(true);
}

void AdMediation::LoadBanner(AdBannerSize, AdBannerPosition) { LoadBannerAfterDelay(); }

Task<void> AdMediation::LoadBannerAfterDelay() {
  auto alive = alive_;
  co_await Delay(Milliseconds(settings_.bannerLoadSeconds));
  if (!*alive) co_return;
  if (std::optional<AdError> failure = LoadFailure()) {
    bannerLoadFailed.Raise(*failure);
    co_return;
  }
  // Loading does not show the banner: ShowBanner copies this flag, so a call made before this
  // point leaves it hidden.
  bannerLoaded_ = true;
  bannerLoaded.Raise();
}

void AdMediation::ShowInterstitial() { Play(Kind::Interstitial); }
void AdMediation::ShowRewardedVideo() { Play(Kind::Rewarded); }

Task<void> AdMediation::Play(Kind kind) {
  auto alive = alive_;
  const bool rewarded = kind == Kind::Rewarded;
  Event<AdError>& showFailed = rewarded ? rewardedVideoShowFailed : interstitialShowFailed;
  // Taken before the first wait and cleared, so even a show that is refused below uses up the
  // chosen outcome.
  std::optional<AdOutcome> chosen = std::exchange(nextOutcome_, std::nullopt);
  AdOutcome outcome = chosen.value_or(AdOutcome::Watched);
  co_await NextFrame();  // callbacks never run inside the call that asked for the show
  if (!*alive) co_return;

  if (!initialized_) {
    showFailed.Raise({kNotInitialized, "Init() has not been called"});
    co_return;
  }
  // A refusal here or above leaves the loaded ad in place for a later show.
  if (showing_) {
    showFailed.Raise({kShowFailed, "An ad is already showing"});
    co_return;
  }
  if (!(rewarded ? rewardedAvailable_ : interstitialReady_)) {
    showFailed.Raise({kNoAdsToShow, "No ads to show"});
    co_return;
  }
  // A show uses the loaded ad up, whether it plays or fails; the next rewarded video loads after.
  if (rewarded) {
    SetRewardedAvailable(false);
  } else {
    interstitialReady_ = false;
  }
  // A chosen outcome replaces the roll: with a failure rate of 1, a show set to Watched still
  // plays.
  if (chosen ? outcome == AdOutcome::ShowFailed : Roll(settings_.failureRate)) {
    showFailed.Raise({kShowFailed, "Ad failed to show"});
    if (rewarded) LoadRewardedAfterDelay();
    co_return;
  }

  // showing_ stays false and no new load starts, so after a rewarded show of this kind no further
  // video becomes available.
  if (outcome == AdOutcome::NeverEnds) {
    (rewarded ? rewardedVideoOpened : interstitialOpened).Raise();
    co_return;
  }
  showing_ = true;
  // Forgets a press made before this ad opened, which would otherwise close it at once.
  closePressed_ = false;
  overlay_ = HandleOf(AdOverlay::Create(engine_.scenes().persistentScene(),
                                        rewarded ? "Rewarded video" : "Advertisement",
                                        [this, alive] {
                                          if (*alive) PressClose();
                                        }));
  (rewarded ? rewardedVideoOpened : interstitialOpened).Raise();

  double played = 0;
  bool reward = false;
  // ClosedEarly skips the loop, so opened and closed are raised in the same frame. Otherwise, with
  // adSeconds at 5 and frames of 0.5 s, the tenth frame brings played to 5 and the next pass marks
  // the end. In a window the loop then keeps running until the close press, and the reward flag
  // stops a second grant.
  while (!closePressed_ && outcome != AdOutcome::ClosedEarly) {
    if (played >= settings_.adSeconds) {
      if (rewarded && outcome == AdOutcome::Watched && !reward) rewardedVideoRewarded.Raise(AdReward{});
      reward = true;
      if (engine_.headless()) break;
    }
    if (overlay_) overlay_->ShowRemaining(settings_.adSeconds - played, rewarded ? "Reward earned" : "Done");
    co_await NextFrame();
    if (!*alive) co_return;
    // Unscaled time keeps the countdown going when the game's time scale is 0; only
    // OnApplicationPause holds it.
    if (!paused_) played += engine_.time().unscaledDeltaTime;
  }

  if (overlay_) engine_.Destroy(overlay_->sceneObject());
  overlay_ = {};
  // Reset before the event, so a handler of the close already sees showing() as false.
  showing_ = false;
  (rewarded ? rewardedVideoClosed : interstitialClosed).Raise();
  if (rewarded) LoadRewardedAfterDelay();
  // The reward flag is set only by playing to the end, so a close press after 3 of 5 seconds
  // brings no late reward either.
  if (rewarded && reward && outcome == AdOutcome::RewardAfterClose) {
    co_await Delay(kLateRewardMs);
    if (*alive) rewardedVideoRewarded.Raise(AdReward{});
  }
}

}  // namespace pv::sdk
