/*
 * Binds the profile model, then hands fresh records to the DataContainer, which must be resolvable
 * from the container by then.
 */
#include "persistence/user_profile_installer.h"

#include "persistence/base_user_profile_model.h"
#include "platform/di/container.h"

namespace palvex {

void UserProfileInstaller::InstallBindings(pv::di::DiContainer& container) {
  container.Bind<BaseUserProfileModel>().AsSingle();
  container.Resolve<DataContainer>().RegisterSaveable(UserInventory{}).RegisterSaveable(UserData{});
}

}  // namespace palvex
