// SettingsInstaller: a settings asset whose fields are the project's editor-set settings, each
// bound in the project scope as it is, in this order: the level reward, the app-version comparer's
// store pages, the support mail's settings, the level slots. An unset field stops the scope with an
// error naming it. Depends on persistence (LevelReward), services/remote_config
// (AppVersionComparerSettings), ui/start (SupportSettings), game/levels (LevelsContainer),
// platform/assets and platform/di.
#pragma once

#include <memory>

#include "game/levels/level_data.h"
#include "persistence/level_reward.h"
#include "services/remote_config/app_version_comparer_settings.h"
#include "ui/start/support_settings.h"
#include "platform/assets/fields.h"
#include "platform/assets/settings_asset.h"
#include "platform/di/installer.h"

namespace palvex {

class SettingsInstaller : public pv::assets::SettingsAsset, public pv::di::Installer {
 public:
  std::shared_ptr<LevelReward> levelReward;
  std::shared_ptr<AppVersionComparerSettings> appVersionComparerSettings;
  std::shared_ptr<SupportSettings> supportSettings;
  std::shared_ptr<LevelsContainer> levelsContainer;

  void InstallBindings(pv::di::DiContainer& container) override;

  void VisitFields(pv::assets::FieldReader& f) {
    f("levelReward", levelReward)("appVersionComparerSettings", appVersionComparerSettings)(
        "supportSettings", supportSettings)("levelsContainer", levelsContainer);
  }
};

}  // namespace palvex
