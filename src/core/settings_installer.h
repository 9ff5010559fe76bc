// SettingsInstaller: a settings asset whose fields are the project's editor-set settings, each
// bound in the project scope as it is. Now: the level reward; the app-version comparer, support
// and level settings join as they land. An unset field stops the scope with an error naming it.
// Depends on persistence (LevelReward), platform/assets and platform/di.
#pragma once

#include <memory>

#include "persistence/level_reward.h"
#include "platform/assets/fields.h"
#include "platform/assets/settings_asset.h"
#include "platform/di/installer.h"

namespace palvex {

class SettingsInstaller : public pv::assets::SettingsAsset, public pv::di::Installer {
 public:
  std::shared_ptr<LevelReward> levelReward;

  void InstallBindings(pv::di::DiContainer& container) override;

  void VisitFields(pv::assets::FieldReader& f) { f("levelReward", levelReward); }
};

}  // namespace palvex
