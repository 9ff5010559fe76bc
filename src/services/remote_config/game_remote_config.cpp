/*
 * Ties the same twelve fields to two sources: VisitFields() names them for the asset,
 * CollectRemoteProperties() for the remote keys. The placement texts are raw input;
 * OnUpdatedCalled() parses them into the lists that the getters return, so a changed text has no
 * effect there until it runs. ValueProblems() examines the texts without changing the object, and
 * the settings check at the end reports what it finds.
 */
#include "services/remote_config/game_remote_config.h"

#include <stdexcept>

#include "platform/assets/registry.h"
#include "platform/assets/validator.h"
#include "services/remote_config/app_version.h"

namespace palvex {

void GameRemoteConfig::VisitFields(pv::assets::FieldReader& f) {
  BaseRemoteConfig::VisitFields(f);
  f("minimalAppVersion", minimalAppVersion)("interTimeoutAfterInter", interTimeoutAfterInter)(
      "interTimeoutAfterReward", interTimeoutAfterReward)("interTimeoutAfterOpenApp", interTimeoutAfterOpenApp)(
      "interPlacements", interPlacements)("interMinLevel", interMinLevel)("interEnabled", interEnabled)(
      "rewardedPlacements", rewardedPlacements)("rewardedEnabled", rewardedEnabled)(
      "bannerPlacements", bannerPlacements)("bannerMinLevel", bannerMinLevel)("bannerEnabled", bannerEnabled);
}

// The rows point into this object, so they are valid only while it lives, and a copy has to
// collect its own. The pointer's type also picks the conversion: &interEnabled is a bool*, index 5
// of RemoteField, so type() gives Bool.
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

std::vector<std::pair<std::string, std::string>> GameRemoteConfig::ValueProblems() const {
  std::vector<std::pair<std::string, std::string>> problems;
  for (auto [field, text] : {std::pair{"interPlacements", &interPlacements}, std::pair{"rewardedPlacements", &rewardedPlacements},
                             std::pair{"bannerPlacements", &bannerPlacements}}) {
    // Problem() answers with an empty string for a usable text, so only the others add an entry.
    if (std::string problem = AdPlacements::Problem(*text); !problem.empty()) {
      problems.emplace_back(field, "the placements text " + problem + R"(; expected {"value":["name", ...]})");
    }
  }
  try {
    // Parsed only for the exception it may throw; the version itself is dropped.
    AppVersion::Parse(minimalAppVersion);
  } catch (const std::invalid_argument& e) {
    problems.emplace_back("minimalAppVersion", e.what());
  }
  return problems;
}

}  // namespace palvex

PV_REGISTER_SETTINGS(palvex::GameRemoteConfig, "GameRemoteConfig");
PV_REGISTER_SETTINGS_CHECK(palvex::GameRemoteConfig, [](const palvex::GameRemoteConfig& config, pv::assets::CheckContext& context) {
  // A problem in interPlacements is reported at "/fields/interPlacements", so the names in
  // ValueProblems() must match those in VisitFields().
  for (const auto& [field, problem] : config.ValueProblems()) context.Report(config.assetPath(), "/fields/" + field, problem);
});
