// UserProfileInstaller: the profile model alone, for games without their own progression rules:
// binds BaseUserProfileModel (single), then registers a new UserInventory and a new UserData with
// the scope's DataContainer, which loads or creates their files at once. Never installed beside
// PalvexUserProfileInstaller: the second registration of a record fails.
// Depends on platform/di and the DataContainer bound by the save system's installer.
#pragma once

#include "platform/di/installer.h"

namespace palvex {

class UserProfileInstaller : public pv::di::Installer {
 public:
  void InstallBindings(pv::di::DiContainer& container) override;
};

}  // namespace palvex
