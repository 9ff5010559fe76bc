// RateUsConfig: when the rate-us prompt may show (the host's condition value must reach `Value`)
// and the store page a good rating opens (`RateUrl`). RateSettingsInstaller: the settings-asset
// installer that binds it, as an instance, into the scope that shows the prompt.
// Depends on platform/assets, platform/di.
#pragma once

#include <memory>
#include <string>

#include "platform/assets/fields.h"
#include "platform/assets/settings_asset.h"
#include "platform/di/installer.h"

namespace palvex {

class RateUsConfig : public pv::assets::SettingsAsset {
 public:
  int Value = 0;
  std::string RateUrl;

  void VisitFields(pv::assets::FieldReader& f) { f("Value", Value)("RateUrl", RateUrl); }
};

class RateSettingsInstaller : public pv::assets::SettingsAsset, public pv::di::Installer {
 public:
  std::shared_ptr<RateUsConfig> config;

  void InstallBindings(pv::di::DiContainer& container) override;
  void VisitFields(pv::assets::FieldReader& f) { f("config", config); }
};

}  // namespace palvex
