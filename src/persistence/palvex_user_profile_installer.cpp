/*
 * Registers both records before binding the model that fetches them, because GetData() throws for
 * a type that is not registered; inventory comes first in saves too.
 */
#include "persistence/palvex_user_profile_installer.h"

#include "persistence/user_profile_controller.h"
#include "platform/di/container.h"

namespace palvex {

void PalvexUserProfileInstaller::InstallBindings(pv::di::DiContainer& container) {
  container.Resolve<DataContainer>().RegisterSaveable(UserInventory{}).RegisterSaveable(UserData{});
  container.Bind<BaseUserProfileModel>().ToInterfacesAndSelf().AsSingle();
  container.Bind<UserProfileController>().ToInterfacesAndSelf().AsSingle();
}

}  // namespace palvex
