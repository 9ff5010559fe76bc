/*
 * Turns the adapter's events into one answer per show. Each show call checks the configuration,
 * creates a shared show record, subscribes listeners that hold it, and only then asks the adapter
 * to show, so that a report made during that request is heard. The listeners record what happened,
 * remove the subscriptions and complete the task. They also write the times of the last reward and
 * the last interstitial close, which InterstitialAvailable reads to space out interstitials.
 */
#include "services/ads/ads_service.h"

#include "platform/engine/log.h"
#include "platform/tasks/completion_source.h"
#include "platform/tasks/waits.h"
#include "services/ads/network_connection.h"
#include "services/analytics/events.h"

namespace palvex {

// One rewarded video in progress. The reward and the close are separate reports, so isRewarded
// keeps the first until the task can be answered; the ids are what RemoveListeners needs to undo
// the subscriptions.
struct AdsService::RewardedShow {
  std::string placement;
  pv::TaskCompletionSource<bool> done;
  bool isRewarded = false;
  pv::ConnectionId failed = 0, closed = 0, rewarded = 0;
};

struct AdsService::InterstitialShow {
  std::string placement;
  pv::TaskCompletionSource<bool> done;
  pv::ConnectionId opened = 0, closed = 0, failed = 0;
};

// The engine is taken once, here, so it must be current at construction; the clock and the device
// are read from it from then on.
AdsService::AdsService(IAdsAdapter& adsAdapter, const GameRemoteConfig& gameRemoteConfig, GameAnalytics& gameAnalytics)
    : adsAdapter_(adsAdapter), gameRemoteConfig_(gameRemoteConfig), gameAnalytics_(gameAnalytics), engine_(pv::Engine::Current()) {}

AdsService::~AdsService() { *alive_ = false; }

void AdsService::Initialize() {
  adsAdapter_.Initialize();
  startAppDateTime_ = Now();
}

// Looks at the configuration alone: true does not mean that a video is loaded or that the network
// is reachable.
bool AdsService::RewardedAvailable(std::string_view placement) const {
  return gameRemoteConfig_.rewardedEnabled && gameRemoteConfig_.RewardedPlacements().HasPlacement(placement);
}

// All three pauses must be over, and each ends exactly at its limit: with a close at 100 s and a
// 30 s pause, 129 s is refused and 130 s passes. A time still at kNever gives an infinite
// difference, so an interstitial or reward that has not happened yet blocks nothing.
bool AdsService::InterstitialAvailable(std::string_view placement) const {
  const GameRemoteConfig& config = gameRemoteConfig_;
  double now = Now();
  bool listed = config.InterPlacements().HasPlacement(placement);
  bool afterInter = now - lastInterDateTime_ >= config.interTimeoutAfterInter;
  bool afterReward = now - lastRewardedDateTime_ >= config.interTimeoutAfterReward;
  bool afterStart = now - startAppDateTime_ >= config.interTimeoutAfterOpenApp;
  return listed && config.interEnabled && afterInter && afterReward && afterStart;
}

bool AdsService::BannerAvailable(std::string_view placement) const {
  return gameRemoteConfig_.bannerEnabled && gameRemoteConfig_.BannerPlacements().HasPlacement(placement);
}

pv::Task<bool> AdsService::ShowRewardedAwaitable(std::string placement) {
  if (!RewardedAvailable(placement)) return pv::FromResult(false);
  auto show = std::make_shared<RewardedShow>();
  show->placement = std::move(placement);
  // The adapter's events can still hold these listeners when the service is gone. The weak pointer
  // expires with the service, so each listener checks it before touching `this`.
  std::weak_ptr<bool> alive = alive_;
  // The listeners hold the show; removing them lets it go.
  show->rewarded = adsAdapter_.RewardedRewardedEvent.Subscribe([this, alive, show] {
    if (alive.expired()) return;
    show->isRewarded = true;
    lastRewardedDateTime_ = Now();
    Track(Events::RewardedShow, show->placement);
  });
  // After the close only a late reward still counts; a failure reported then is ignored.
  show->closed = adsAdapter_.RewardedCloseEvent.Subscribe([this, alive, show] {
    if (alive.expired()) return;
    adsAdapter_.RewardedFailedEvent.Unsubscribe(show->failed);
    CompleteAfterClose(show);
  });
  show->failed = adsAdapter_.RewardedFailedEvent.Subscribe([this, alive, show](const std::string& error) {
    if (alive.expired()) return;
    pv::log::Error(error);
    RemoveListeners(*show);
    Track(Events::RewardedFail, show->placement, &error);
    show->done.TrySetResult(false);
  });
  // Asked before the show request, which may change the answer. Without a video at hand no start
  // is reported, but the request still goes out and the SDK's failure report can settle the show.
  if (adsAdapter_.IsRewardedAvailable()) Track(Events::RewardedStart, show->placement);
  adsAdapter_.ShowRewarded();
  return show->done.task();
}

// Takes the show by value so that the record outlives the wait. A reward 600 ms after the close
// sets isRewarded in time and gives true; one after 1000 ms finds its listener removed.
pv::Task<void> AdsService::CompleteAfterClose(std::shared_ptr<RewardedShow> show) {
  std::weak_ptr<bool> alive = alive_;
  co_await pv::Delay(kLateRewardMs);
  // The service may have been destroyed during the wait, so this comes before any use of a member.
  if (alive.expired()) co_return;
  RemoveListeners(*show);
  show->done.TrySetResult(show->isRewarded);
}

pv::Task<bool> AdsService::ShowInterstitialAwaitable(std::string placement) {
  if (!InterstitialAvailable(placement)) return pv::FromResult(false);
  auto show = std::make_shared<InterstitialShow>();
  show->placement = std::move(placement);
  std::weak_ptr<bool> alive = alive_;
  show->opened = adsAdapter_.InterstitialAdOpenEvent.Subscribe([this, alive, show] {
    if (!alive.expired()) Track(Events::InterstitialStart, show->placement);
  });
  show->closed = adsAdapter_.InterstitialAdCloseEvent.Subscribe([this, alive, show] {
    if (alive.expired()) return;
    // The listeners go before the next load, so that nothing it reports reaches this finished
    // show. The result is set last: a caller that goes on from it finds the pause after an
    // interstitial already running.
    RemoveListeners(*show);
    adsAdapter_.LoadInterstitial();
    lastInterDateTime_ = Now();
    Track(Events::InterstitialShow, show->placement);
    show->done.TrySetResult(true);
  });
  show->failed = adsAdapter_.InterstitialAdFailEvent.Subscribe([this, alive, show](const std::string& error) {
    if (alive.expired()) return;
    RemoveListeners(*show);
    Track(Events::InterstitialFail, show->placement, &error);
    show->done.TrySetResult(false);
  });
  // A missing ad is requested only with a network, but the show request follows in either case,
  // and its outcome arrives through the listeners above.
  if (!adsAdapter_.IsInterstitialReady() && HasNetworkConnection(engine_.device())) adsAdapter_.LoadInterstitial();
  adsAdapter_.ShowInterstitial();
  return show->done.task();
}

// An analytics problem (a duplicate parameter) is logged and never costs the caller its result.
void AdsService::Track(const char* eventName, const std::string& placement, const std::string* failReason) {
  try {
    if (!failReason) {
      gameAnalytics_.TrackAdAnalytics(eventName, placement);
      return;
    }
    AnalyticsParameters additional{{Parameters::FailReason, *failReason}};
    gameAnalytics_.TrackAdAnalytics(eventName, placement, &additional);
  } catch (const std::exception& e) {
    pv::log::Error(std::string("AdsService: '") + eventName + "' not sent: " + e.what());
  }
}

// After a close the `failed` id comes here a second time, so Unsubscribe has to accept an id that
// is already removed.
void AdsService::RemoveListeners(RewardedShow& show) {
  adsAdapter_.RewardedFailedEvent.Unsubscribe(show.failed);
  adsAdapter_.RewardedCloseEvent.Unsubscribe(show.closed);
  adsAdapter_.RewardedRewardedEvent.Unsubscribe(show.rewarded);
}

void AdsService::RemoveListeners(InterstitialShow& show) {
  adsAdapter_.InterstitialAdOpenEvent.Unsubscribe(show.opened);
  adsAdapter_.InterstitialAdCloseEvent.Unsubscribe(show.closed);
  adsAdapter_.InterstitialAdFailEvent.Unsubscribe(show.failed);
}

}  // namespace palvex
