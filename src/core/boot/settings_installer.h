// SettingsInstaller: a settings asset whose fields are the project's editor-set settings, each
// bound in the project scope as it is: the level reward and the level slots; the app-version
// comparer and support settings join as they land. An unset field stops the scope with an error
// naming it. Depends on persistence (LevelReward), game/levels (LevelsContainer), platform/assets
// and platform/di.
#pragma once

#include <memory>

#include "game/levels/level_data.h"
#include "persistence/level_reward.h"
#include "platform/assets/fields.h"
#include "platform/assets/settings_asset.h"
#include "platform/di/installer.h"

namespace palvex {

class SettingsInstaller : public pv::assets::SettingsAsset, public pv::di::Installer {
 public:
  std::shared_ptr<LevelReward> levelReward;
  std::shared_ptr<LevelsContainer> levelsContainer;

  void InstallBindings(pv::di::DiContainer& container) override;

  void VisitFields(pv::assets::FieldReader& f) { f("levelReward", levelReward)("levelsContainer", levelsContainer); }
};

}  // namespace palvex
