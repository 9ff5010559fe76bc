// AdMediationSettings: how the simulated ad network behaves: how long loading takes, how often a
// load finds an ad (fill rate) and how often showing a loaded ad fails (failure rate), and how
// long an ad plays. Build configuration, like the application keys (which are not here: they are
// build constants handed to AdMediation::Init). Depends on platform/assets.
#pragma once

#include "platform/assets/fields.h"
#include "platform/assets/settings_asset.h"

namespace pv::sdk {

class AdMediationSettings : public assets::SettingsAsset {
 public:
  float interstitialLoadSeconds = 2;  // from a load request to ready (or no fill)
  float rewardedLoadSeconds = 3;      // until a rewarded video is available, at start and after each show
  float bannerLoadSeconds = 1;
  float adSeconds = 5;                // how long an ad plays before it may end on its own
  float fillRate = 1;                 // 0..1: chance that a load finds an ad
  float failureRate = 0;              // 0..1: chance that showing a loaded ad fails
  int randomSeed = 0;                 // 0: different every run

  void VisitFields(assets::FieldReader& f) {
    f("interstitialLoadSeconds", interstitialLoadSeconds)("rewardedLoadSeconds", rewardedLoadSeconds)(
        "bannerLoadSeconds", bannerLoadSeconds)("adSeconds", adSeconds)("fillRate", fillRate)(
        "failureRate", failureRate)("randomSeed", randomSeed);
  }
};

}  // namespace pv::sdk
