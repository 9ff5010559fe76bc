// SortingMiniGameSettings: the sorting game's level templates, played in turn by sub-level (each
// root carries a SortingLevel; the list must not be empty), each loaded when first played. SortingMiniGameSettingsInstaller: the
// settings-asset installer that binds those settings and the BoxContainer of box templates, as
// instances, into the mini-game's scope. Depends on platform/assets, platform/di, BoxContainer.
#pragma once

#include <memory>
#include <vector>

#include "game/minigames/sorting/box_container.h"
#include "platform/assets/fields.h"
#include "platform/assets/settings_asset.h"
#include "platform/assets/template_ref.h"
#include "platform/di/installer.h"

namespace palvex {

class SortingMiniGameSettings : public pv::assets::SettingsAsset {
 public:
  std::vector<pv::assets::TemplateRef> levels;

  void VisitFields(pv::assets::FieldReader& f) { f("levels", levels); }
};

class SortingMiniGameSettingsInstaller : public pv::assets::SettingsAsset, public pv::di::Installer {
 public:
  std::shared_ptr<SortingMiniGameSettings> settings;
  std::shared_ptr<BoxContainer> container;

  void InstallBindings(pv::di::DiContainer& diContainer) override;

  void VisitFields(pv::assets::FieldReader& f) { f("settings", settings)("container", container); }
};

}  // namespace palvex
