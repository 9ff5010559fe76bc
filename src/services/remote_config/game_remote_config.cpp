#include "services/remote_config/game_remote_config.h"

#include "platform/assets/registry.h"

namespace palvex {

void GameRemoteConfig::VisitFields(pv::assets::FieldReader& f) {
  BaseRemoteConfig::VisitFields(f);
  f("minimalAppVersion", minimalAppVersion)("interTimeoutAfterInter", interTimeoutAfterInter)(
      "interTimeoutAfterReward", interTimeoutAfterReward)("interTimeoutAfterOpenApp", interTimeoutAfterOpenApp)(
      "interPlacements", interPlacements)("interMinLevel", interMinLevel)("interEnabled", interEnabled)(
      "rewardedPlacements", rewardedPlacements)("rewardedEnabled", rewardedEnabled)(
      "bannerPlacements", bannerPlacements)("bannerMinLevel", bannerMinLevel)("bannerEnabled", bannerEnabled);
}

std::vector<RemotePropertyMeta> GameRemoteConfig::CollectRemoteProperties() {
  return {
      {"minimal_app_version", &minimalAppVersion},
      {"ad_inter_timeout", &interTimeoutAfterInter},
      {"ad_reward_timeout", &interTimeoutAfterReward},
      {"ad_interstitial_mintime", &interTimeoutAfterOpenApp},
      {"ad_inter_placements", &interPlacements},
      {"ad_interstitial_minlevel", &interMinLevel},
      {"ad_inter_enabled", &interEnabled},
      {"ad_rewarded_placements", &rewardedPlacements},
      {"ad_rewarded_enabled", &rewardedEnabled},
      {"ad_banner_placements", &bannerPlacements},
      {"ad_banner_minlevel", &bannerMinLevel},
      {"ad_banner_enabled", &bannerEnabled},
  };
}

void GameRemoteConfig::OnUpdatedCalled() {
  interPlacements_ = AdPlacements::Parse(interPlacements, "interPlacements");
  rewardedPlacements_ = AdPlacements::Parse(rewardedPlacements, "rewardedPlacements");
  bannerPlacements_ = AdPlacements::Parse(bannerPlacements, "bannerPlacements");
}

}  // namespace palvex

PV_REGISTER_SETTINGS(palvex::GameRemoteConfig, "GameRemoteConfig");
