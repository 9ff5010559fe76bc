// The sorting game's scope, built for each instance of its template:
//   SortingMiniGameInstaller  on the template's root: first its settings-asset installer (the
//                             settings and the box templates), then BoxFactory (single),
//                             SortingMiniGame from the instance's hierarchy (single) and
//                             SortingMiniGameController (single, non-lazy, to its interfaces and
//                             itself, so it starts with the scope and is disposed with it);
//   SortingLevelInstaller     on each level template's root; binds nothing.
// Depends on platform/di and the sorting pieces.
#pragma once

#include <memory>

#include "game/minigames/sorting/sorting_settings.h"
#include "platform/assets/fields.h"
#include "platform/di/installer.h"

namespace palvex {

class SortingMiniGameInstaller : public pv::di::InstallerComponent {
 public:
  std::shared_ptr<SortingMiniGameSettingsInstaller> settingsInstaller;

  void InstallBindings(pv::di::DiContainer& container) override;
  void VisitFields(pv::assets::FieldReader& f) { f("settingsInstaller", settingsInstaller); }
};

class SortingLevelInstaller : public pv::di::InstallerComponent {
 public:
  void InstallBindings(pv::di::DiContainer&) override {}
};

}  // namespace palvex
