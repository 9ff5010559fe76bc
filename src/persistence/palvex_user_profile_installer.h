// PalvexUserProfileInstaller: the game's profile. Registers a new UserInventory, then a new
// UserData with the scope's DataContainer (each loads or creates its file at once), then binds
// BaseUserProfileModel and UserProfileController to their interfaces and themselves, single; the
// controller is made and initialised when the scope is built, since it is initializable.
// Never installed beside UserProfileInstaller: the second registration of a record fails.
// Depends on platform/di, the DataContainer bound by the save system's installer and the
// LevelReward bound by the settings installer.
#pragma once

#include "platform/di/installer.h"

namespace palvex {

class PalvexUserProfileInstaller : public pv::di::Installer {
 public:
  void InstallBindings(pv::di::DiContainer& container) override;
};

}  // namespace palvex
