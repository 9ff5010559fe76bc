/*
 * Turns one ad request into one awaited bool. Each show call checks the remote configuration,
 * creates a shared show record, subscribes listeners that hold it, then asks the adapter to show.
 * From there the adapter's events, or the frame-counting timeout, settle the record's completion
 * source and remove the listeners. The times of the last reward, the last interstitial close and
 * the start-up are shared state: the shows and Initialize write them, and InterstitialAvailable
 * reads them.
 */
#include "services/ads/ads_service.h"

#include "platform/engine/log.h"
#include "platform/tasks/completion_source.h"
#include "platform/tasks/waits.h"
#include "services/ads/network_connection.h"
#include "services/analytics/events.h"

namespace palvex {

// State of one rewarded show, shared by its listeners, the timeout and the wait after the close.
// Reward and close are separate flags because they may arrive in either order, and the result
// needs both.
struct AdsService::RewardedShow {
  std::string placement;
  pv::TaskCompletionSource<bool> done;
  bool isRewarded = false;
  bool closed = false;
  pv::ConnectionId failedId = 0, closedId = 0, rewardedId = 0;
};

struct AdsService::InterstitialShow {
  std::string placement;
  pv::TaskCompletionSource<bool> done;
  bool opened = false;
  pv::ConnectionId openedId = 0, closedId = 0, failedId = 0;
};

namespace {
const std::string kTimedOut = "Timed out: the ad reported neither its close nor a failure";
}  // namespace

AdsService::AdsService(IAdsAdapter& adsAdapter, const GameRemoteConfig& gameRemoteConfig, GameAnalytics& gameAnalytics)
    : adsAdapter_(adsAdapter), gameRemoteConfig_(gameRemoteConfig), gameAnalytics_(gameAnalytics), engine_(pv::Engine::Current()) {}

AdsService::~AdsService() { *alive_ = false; }

// The start-up pause is stamped after the adapter's own Initialize has returned, so time spent in
// that call does not count towards it.
void AdsService::Initialize() {
  adsAdapter_.Initialize();
  startAppDateTime_ = Now();
}

// Looks at the configuration only, not at whether the adapter has a video at hand.
bool AdsService::RewardedAvailable(std::string_view placement) const {
  return gameRemoteConfig_.rewardedEnabled && gameRemoteConfig_.RewardedPlacements().HasPlacement(placement);
}

bool AdsService::InterstitialAvailable(std::string_view placement) const {
  const GameRemoteConfig& config = gameRemoteConfig_;
  double now = Now();
  bool listed = config.InterPlacements().HasPlacement(placement);
  // A pause passes once its full length is reached: with a last close at 100 s and a pause of 30
  // s, 125 s is refused and 130 s allowed. A time still at kNever gives an infinite difference, so
  // an event that has not happened blocks nothing.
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
  // Listeners and waits can outlast the service. This pointer expires together with alive_, so
  // each of them tests it before touching any member.
  std::weak_ptr<bool> alive = alive_;
  // The listeners hold the show; removing them lets it go. The SDK may repeat a callback: each
  // counts once.
  show->rewardedId = adsAdapter_.RewardedRewardedEvent.Subscribe([this, alive, show] {
    if (alive.expired() || show->isRewarded) return;
    show->isRewarded = true;
    lastRewardedDateTime_ = Now();
    Track(Events::RewardedShow, show->placement);
  });
  // After the close only a late reward still counts; a failure reported then is ignored.
  show->closedId = adsAdapter_.RewardedCloseEvent.Subscribe([this, alive, show] {
    if (alive.expired() || show->closed) return;
    show->closed = true;
    // The id is read through the show when the close arrives, because the failure listener is
    // subscribed further down, after this lambda is built.
    adsAdapter_.RewardedFailedEvent.Unsubscribe(show->failedId);
    CompleteAfterClose(show);
  });
  auto fail = [this, show](const std::string& error) {
    pv::log::Error(error);
    RemoveListeners(*show);
    Track(Events::RewardedFail, show->placement, &error);
    show->done.TrySetResult(false);
  };
  show->failedId = adsAdapter_.RewardedFailedEvent.Subscribe([alive, fail](const std::string& error) {
    if (!alive.expired()) fail(error);
  });
  // The show is requested even with no video at hand; only the start event is left out then. All
  // listeners are in place by now, so a report made during ShowRewarded itself is heard.
  if (adsAdapter_.IsRewardedAvailable()) Track(Events::RewardedStart, show->placement);
  adsAdapter_.ShowRewarded();
  // A reward that came counts although the close never did.
  TimeOut(show->done.task(), [this, show, fail] {
    // Once closed, CompleteAfterClose owns the result. With a close at 59.5 s, the limit passes at
    // 60 s while the late-reward wait still runs, and failing here would cut it short.
    if (show->closed) return;
    if (!show->isRewarded) return fail(kTimedOut);
    pv::log::Error(kTimedOut);
    RemoveListeners(*show);
    show->done.TrySetResult(true);
  });
  return show->done.task();
}

// Both parameters are taken by value so that they live on in the coroutine across its suspensions.
// The wait adds up unscaled frame times, so a game time scale of zero does not stop it: at 0.02 s
// a frame, 60 s takes about 3000 frames.
pv::Task<void> AdsService::TimeOut(pv::Task<bool> result, std::function<void()> onTimeout) {
  std::weak_ptr<bool> alive = alive_;
  double waited = 0;
  while (!result.IsCompleted() && waited < kShowTimeoutSeconds) {
    co_await pv::NextFrame();
    // Must come before engine_ is read: the service may have been destroyed during the frame.
    if (alive.expired()) co_return;
    waited += engine_.time().unscaledDeltaTime;
  }
  if (!result.IsCompleted()) onTimeout();
}

pv::Task<void> AdsService::CompleteAfterClose(std::shared_ptr<RewardedShow> show) {
  std::weak_ptr<bool> alive = alive_;
  co_await pv::Delay(kLateRewardMs);
  if (alive.expired()) co_return;
  // The reward listener stays subscribed until here. A reward 400 ms after the close still sets
  // isRewarded and yields true; one after 1500 ms finds no listener and changes nothing.
  RemoveListeners(*show);
  show->done.TrySetResult(show->isRewarded);
}

pv::Task<bool> AdsService::ShowInterstitialAwaitable(std::string placement) {
  if (!InterstitialAvailable(placement)) return pv::FromResult(false);
  auto show = std::make_shared<InterstitialShow>();
  show->placement = std::move(placement);
  std::weak_ptr<bool> alive = alive_;
  show->openedId = adsAdapter_.InterstitialAdOpenEvent.Subscribe([this, alive, show] {
    if (alive.expired() || show->opened) return;
    show->opened = true;
    Track(Events::InterstitialStart, show->placement);
  });
  // Close and failure remove the listeners: a repeated one finds none.
  show->closedId = adsAdapter_.InterstitialAdCloseEvent.Subscribe([this, alive, show] {
    if (alive.expired()) return;
    RemoveListeners(*show);
    adsAdapter_.LoadInterstitial();
    // Stamped before the result is set, so a caller that resumes and asks InterstitialAvailable
    // already sees the new pause. A failure leaves this time alone and therefore starts no pause.
    lastInterDateTime_ = Now();
    Track(Events::InterstitialShow, show->placement);
    show->done.TrySetResult(true);
  });
  // A failed show used the loaded ad up, as a close does: the next one is asked for at once.
  auto fail = [this, show](const std::string& error) {
    RemoveListeners(*show);
    adsAdapter_.LoadInterstitial();
    Track(Events::InterstitialFail, show->placement, &error);
    show->done.TrySetResult(false);
  };
  show->failedId = adsAdapter_.InterstitialAdFailEvent.Subscribe([alive, fail](const std::string& error) {
    if (!alive.expired()) fail(error);
  });
  // A missing ad is requested only with a network, but the show call below is made either way; its
  // outcome comes back through the listeners or the timeout.
  if (!adsAdapter_.IsInterstitialReady() && HasNetworkConnection(engine_.device())) adsAdapter_.LoadInterstitial();
  adsAdapter_.ShowInterstitial();
  // Needs no check for a close, unlike the rewarded one: an interstitial's close settles the
  // result at once, and TimeOut skips the callback then. The error is logged here because this
  // fail, unlike the rewarded one, does not log.
  TimeOut(show->done.task(), [fail] {
    pv::log::Error(kTimedOut);
    fail(kTimedOut);
  });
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

void AdsService::RemoveListeners(RewardedShow& show) {
  adsAdapter_.RewardedFailedEvent.Unsubscribe(show.failedId);
  adsAdapter_.RewardedCloseEvent.Unsubscribe(show.closedId);
  adsAdapter_.RewardedRewardedEvent.Unsubscribe(show.rewardedId);
}

void AdsService::RemoveListeners(InterstitialShow& show) {
  adsAdapter_.InterstitialAdOpenEvent.Unsubscribe(show.openedId);
  adsAdapter_.InterstitialAdCloseEvent.Unsubscribe(show.closedId);
  adsAdapter_.InterstitialAdFailEvent.Unsubscribe(show.failedId);
}

}  // namespace palvex
