// HindiLocalizationOnIOSFix: on iOS the localization package does not pick Hindi by itself, so when
// the parent culture of the process's culture is "hi" this step switches it to "hindi" ("hi") when
// the project scope initialises, without remembering the choice. The installer binds the step on
// iOS only and binds nothing elsewhere.
// Depends on platform/sdk/localization and platform/di.
#pragma once

#include <string>

#include "platform/di/installer.h"
#include "platform/di/lifecycle.h"
#include "platform/sdk/localization/localization.h"

namespace palvex {

class HindiLocalizationOnIOSFix : public pv::di::IInitializable {
 public:
  using Inject = pv::di::Ctor<pv::sdk::Localization&, std::string>;
  // `cultureName` is the process's culture ("hi-IN").
  HindiLocalizationOnIOSFix(pv::sdk::Localization& localization, std::string cultureName)
      : localization_(localization), cultureName_(std::move(cultureName)) {}

  void Initialize() override;

 private:
  pv::sdk::Localization& localization_;
  std::string cultureName_;
};

class HindiLocalizationOnIOSFixInstaller : public pv::di::Installer {
 public:
  // The localization the step switches; it outlives the scope.
  explicit HindiLocalizationOnIOSFixInstaller(pv::sdk::Localization& localization) : localization_(localization) {}

  void InstallBindings(pv::di::DiContainer& container) override;

 private:
  pv::sdk::Localization& localization_;
};

}  // namespace palvex
