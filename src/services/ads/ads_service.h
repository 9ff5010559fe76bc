// AdsService: the one entry point for ads. It decides from the remote configuration whether an ad
// may show at a placement (switches, placement lists and, for interstitials, three pauses), shows
// it through the adapter, reports the advertising events and hands the caller an awaitable answer:
// true when the reward was granted, or when an interstitial was shown and closed. A rewarded
// video's result is given 1000 ms after its close, since the SDK may deliver the reward after the
// close. A show the SDK has reported neither closed nor failed after kShowTimeoutSeconds of frames
// (time in the background does not count) ends as a failure: logged, "ad_*_fail" sent, false (a
// rewarded video whose reward came still yields true). Every callback counts once, however often
// the SDK repeats it. After a failed interstitial the next one is loaded, as after a close.
// The pauses are measured on the engine's real-time clock, which runs on while the application
// is in the background and does not jump when the device's clock is set.
// Depends on the adapter, GameRemoteConfig, GameAnalytics, the engine and tasks.
#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

#include "platform/di/inject.h"
#include "platform/di/lifecycle.h"
#include "platform/engine/engine.h"
#include "platform/tasks/task.h"
#include "services/ads/ads_adapter.h"
#include "services/analytics/game_analytics.h"
#include "services/remote_config/game_remote_config.h"

namespace palvex {

class AdsService : public pv::di::IInitializable {
 public:
  // How long after a rewarded video's close a late reward still counts.
  static constexpr int kLateRewardMs = 1000;
  // How long a show may go without its close or failure being reported.
  static constexpr double kShowTimeoutSeconds = 60;

  using Inject = pv::di::Ctor<IAdsAdapter&, const GameRemoteConfig&, GameAnalytics&>;
  AdsService(IAdsAdapter& adsAdapter, const GameRemoteConfig& gameRemoteConfig, GameAnalytics& gameAnalytics);
  ~AdsService() override;

  // Starts the adapter (and so the SDK); the start-up pause counts from here.
  void Initialize() override;

  // Completes with false at once, without events, when no rewarded video may show here.
  pv::Task<bool> ShowRewardedAwaitable(std::string placement);
  // Completes with false at once, without events, when no interstitial may show here now.
  pv::Task<bool> ShowInterstitialAwaitable(std::string placement);

  bool RewardedAvailable(std::string_view placement) const;
  bool InterstitialAvailable(std::string_view placement) const;
  bool BannerAvailable(std::string_view placement) const;

  void LoadBanner(AdBannerSize bannerSize, AdBannerPosition bannerPosition) { adsAdapter_.LoadBanner(bannerSize, bannerPosition); }
  void ShowBanner() { adsAdapter_.ShowBanner(); }
  void HideBanner() { adsAdapter_.HideBanner(); }
  void DestroyBanner() { adsAdapter_.DestroyBanner(); }

 private:
  struct RewardedShow;
  struct InterstitialShow;
  static constexpr double kNever = -std::numeric_limits<double>::infinity();

  double Now() const { return engine_.time().unscaledTime; }
  void Track(const char* eventName, const std::string& placement, const std::string* failReason = nullptr);
  void RemoveListeners(RewardedShow& show);
  void RemoveListeners(InterstitialShow& show);
  pv::Task<void> CompleteAfterClose(std::shared_ptr<RewardedShow> show);
  // Runs `onTimeout` when `result` is still open after kShowTimeoutSeconds of frames.
  pv::Task<void> TimeOut(pv::Task<bool> result, std::function<void()> onTimeout);

  IAdsAdapter& adsAdapter_;
  const GameRemoteConfig& gameRemoteConfig_;
  GameAnalytics& gameAnalytics_;
  pv::Engine& engine_;
  double lastInterDateTime_ = kNever;     // when the last interstitial closed
  double lastRewardedDateTime_ = kNever;  // when the last reward was granted
  double startAppDateTime_ = kNever;      // when the service initialised
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // listeners and waits check it
};

}  // namespace palvex
