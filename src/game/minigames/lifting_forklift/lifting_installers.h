// The lifting game's scope, built for each instance of its template:
// LiftingForkliftMiniGameInstaller, on the template's root, runs its settings-asset installer (the
// settings), binds a signal bus of the scope and declares the lifting signals and the button's
// two on it, and binds the collect button (the PanelButton on its "button" object) and the
// LiftingForklift of the instance's hierarchy, each single.
// Depends on platform/di and the lifting pieces.
#pragma once

#include <memory>

#include "game/minigames/lifting_forklift/lifting_forklift_settings.h"
#include "platform/assets/fields.h"
#include "platform/di/installer.h"
#include "platform/engine/handle.h"
#include "platform/engine/scene_object.h"

namespace palvex {

class LiftingForkliftMiniGameInstaller : public pv::di::InstallerComponent {
 public:
  std::shared_ptr<LiftingForkliftMiniGameSettingsInstaller> settingsInstaller;
  pv::Handle<pv::SceneObject> button;

  void InstallBindings(pv::di::DiContainer& container) override;
  void VisitFields(pv::assets::FieldReader& f) { f("settingsInstaller", settingsInstaller)("button", button); }
};

}  // namespace palvex
