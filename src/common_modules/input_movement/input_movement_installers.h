// The installers of the input and movement modules, placed on a scene's installer object:
//   PlayerInputInstaller     PlayerInputSettings (single, from the resource "PlayerInputSettings")
//                            and TouchPushPlayerInput (single, to its interfaces and itself, so it
//                            ticks with the scope);
//   EditorPlayerInputInstaller  the same settings and EditorPlayerInput in place of the touch input,
//                            for a desktop host (the mouse drives it);
//   PlayerMovementInstaller  MovementSettings (single, from the resource "MovementSettings") and
//                            MovementModelsFactory (single); needs an IPlayerInput in the scope.
// Depends on platform/di and the modules' pieces.
#pragma once

#include "platform/di/installer.h"

namespace palvex {

class PlayerInputInstaller : public pv::di::InstallerComponent {
 public:
  void InstallBindings(pv::di::DiContainer& container) override;
};

class EditorPlayerInputInstaller : public pv::di::InstallerComponent {
 public:
  void InstallBindings(pv::di::DiContainer& container) override;
};

class PlayerMovementInstaller : public pv::di::InstallerComponent {
 public:
  void InstallBindings(pv::di::DiContainer& container) override;
};

}  // namespace palvex
