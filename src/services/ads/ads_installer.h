// AdsInstaller: binds the ads: IAdsAdapter to MediationAdsAdapter (single, built with the iOS and
// the Android application key, build constants), the simulated mediation SDK under it (single, on
// the engine of Engine::Current() and the AdMediationSettings bound by the project's settings
// installer), AdsAvailableService (single) and AdsService to itself and its interfaces (single,
// non-lazy: it initialises the SDK at start-up).
// Depends on the ads classes and platform/di.
#pragma once

#include <string>

#include "platform/di/installer.h"

namespace palvex {

class AdsInstaller : public pv::di::Installer {
 public:
  AdsInstaller(std::string iosAppKey, std::string androidAppKey)
      : iosAppKey_(std::move(iosAppKey)), androidAppKey_(std::move(androidAppKey)) {}

  void InstallBindings(pv::di::DiContainer& container) override;

 private:
  std::string iosAppKey_;
  std::string androidAppKey_;
};

}  // namespace palvex
