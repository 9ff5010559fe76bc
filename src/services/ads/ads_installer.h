// AdsInstaller: binds the ads: IAdsAdapter to MediationAdsAdapter (single, built with the iOS and
// the Android application key, build constants: given, or the project file's "ads.iosAppKey" and
// "ads.androidAppKey"), the simulated mediation SDK under it (single, with its settings from
// kSettingsFile), AdsAvailableService (single) and AdsService to itself and its interfaces
// (single, non-lazy: it initialises the SDK at start-up). Needs the content of Engine::Current().
// Depends on the ads classes and platform/di.
#pragma once

#include <optional>
#include <string>

#include "platform/di/installer.h"

namespace palvex {

class AdsInstaller : public pv::di::Installer {
 public:
  static constexpr const char* kSettingsFile = "settings/Sdk/AdMediationSettings.json";

  // With the keys of the project file.
  AdsInstaller() = default;
  AdsInstaller(std::string iosAppKey, std::string androidAppKey)
      : iosAppKey_(std::move(iosAppKey)), androidAppKey_(std::move(androidAppKey)) {}

  void InstallBindings(pv::di::DiContainer& container) override;

 private:
  std::optional<std::string> iosAppKey_;
  std::optional<std::string> androidAppKey_;
};

}  // namespace palvex
