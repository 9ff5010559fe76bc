// FakeMiniGameSettings: the fake mini-game's editor-set settings ("FakeMiniGameSettings").
// param1 and param2 are kept and read by nothing; `win` (default true) chooses the result, so a
// test can make the fake game lose. FakeMiniGameSettingsInstaller ("FakeMiniGameSettingsInstaller",
// a settings-asset installer of the game scene) binds its `settings` as an instance.
// Depends on platform/assets and platform/di.
#pragma once

#include <memory>

#include "platform/assets/fields.h"
#include "platform/assets/settings_asset.h"
#include "platform/di/installer.h"

namespace palvex {

class FakeMiniGameSettings : public pv::assets::SettingsAsset {
 public:
  int param1 = 0;
  float param2 = 0;
  bool win = true;

  void VisitFields(pv::assets::FieldReader& f) { f("param1", param1)("param2", param2)("win", win); }
};

class FakeMiniGameSettingsInstaller : public pv::assets::SettingsAsset, public pv::di::Installer {
 public:
  std::shared_ptr<FakeMiniGameSettings> settings;

  void InstallBindings(pv::di::DiContainer& container) override {
    pv::di::BindSettings(container, settings, *this, "settings");
  }
  void VisitFields(pv::assets::FieldReader& f) { f("settings", settings); }
};

}  // namespace palvex
