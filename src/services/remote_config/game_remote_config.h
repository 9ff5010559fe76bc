// GameRemoteConfig: the game's remotely tuned values: the minimal app version and the advertising
// rules (pauses between ads, on/off switches, placement lists). The asset at the resource path
// "Common/GameRemoteSO" holds the defaults; the container makes a copy of it and injects it
// (RemoteConfigInstaller). After every fill the three placement texts are parsed into
// InterPlacements(), RewardedPlacements() and BannerPlacements().
// Depends on BaseRemoteConfig and AdPlacements.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/di/inject.h"
#include "services/remote_config/ad_placements.h"
#include "services/remote_config/base_remote_config.h"

namespace palvex {

class GameRemoteConfig : public BaseRemoteConfig {
 public:
  // Built as a copy of the asset handed to the binding, then injected.
  using Inject = pv::di::Ctor<const GameRemoteConfig&>;
  using InjectMethod = pv::di::Method<&BaseRemoteConfig::Construct>;

  GameRemoteConfig() = default;
  GameRemoteConfig(const GameRemoteConfig&) = default;

  std::string minimalAppVersion = "1.0.0";  // two to four dot-separated numbers
  // Inter
  std::int32_t interTimeoutAfterInter = 60;    // seconds after an interstitial before the next
  std::int32_t interTimeoutAfterReward = 60;   // seconds after a granted reward before an interstitial
  std::int32_t interTimeoutAfterOpenApp = 60;  // seconds after start-up before the first interstitial
  std::int32_t interMinLevel = 0;              // stored only
  bool interEnabled = true;
  // Reward
  bool rewardedEnabled = true;
  // Banner
  std::int32_t bannerMinLevel = 0;  // stored only
  bool bannerEnabled = false;

  const AdPlacements& InterPlacements() const { return interPlacements_; }
  const AdPlacements& RewardedPlacements() const { return rewardedPlacements_; }
  const AdPlacements& BannerPlacements() const { return bannerPlacements_; }

  void VisitFields(pv::assets::FieldReader& f);
  // What is wrong with the editor-set values, field by field: placement texts that are no list,
  // a minimal version that is no version. For the content check.
  std::vector<std::pair<std::string, std::string>> ValueProblems() const;

 protected:
  std::vector<RemotePropertyMeta> CollectRemoteProperties() override;
  void OnUpdatedCalled() override;

 private:
  std::string interPlacements = R"({"value":[]})";
  std::string rewardedPlacements = R"({"value":[]})";
  std::string bannerPlacements = R"({"value":[]})";
  AdPlacements interPlacements_;
  AdPlacements rewardedPlacements_;
  AdPlacements bannerPlacements_;
};

}  // namespace palvex
