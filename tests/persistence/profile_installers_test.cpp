/*
 * Builds dependency scopes from profile installers and checks what each one registers and binds. A
 * base installer supplies the save container and reward settings first, since the profile
 * installers work on them. The tests keep hold of those same instances, so changes made through
 * resolved objects can be seen in the records.
 */
#include <gtest/gtest.h>

#include "common/test_engine.h"
#include "persistence/palvex_user_profile_installer.h"
#include "persistence/user_profile_controller.h"
#include "persistence/user_profile_installer.h"
#include "platform/di/container.h"

namespace palvex {
namespace {

using pv::di::DiContainer;
using pv::di::Installer;

// What the project scope holds before the profile installers run: the save container and the
// level reward settings.
class SavesAndSettings : public Installer {
 public:
  // The values are chosen so that the increased reward comes to 5 * 2 = 10, the amount the
  // listener test expects.
  explicit SavesAndSettings(const std::filesystem::path& folder) : saves(folder) {
    reward.CoinsPerLevel = 5;
    reward.Multiplier = 2;
  }
  // Binds the members themselves, so this installer must outlive any use of the scope.
  void InstallBindings(DiContainer& container) override {
    container.Bind<DataContainer>().FromInstance(saves);
    container.Bind<LevelReward>().FromInstance(reward);
  }
  DataContainer saves;
  LevelReward reward;
};

// The folder is declared before the base installer because that member's initialiser reads its
// path.
class ProfileInstallersTest : public ::testing::Test {
 protected:
  pv::testing::TempDir dir;
  SavesAndSettings base{dir.path() / "Saves"};
  PalvexUserProfileInstaller palvexProfile;
  UserProfileInstaller libraryProfile;
  DiContainer project{"project"};
};

TEST_F(ProfileInstallersTest, GameProfileRegistersTheRecordsAndInitialisesTheController) {
  Installer* installers[] = {&base, &palvexProfile};
  project.Build(installers);
  EXPECT_NO_THROW(base.saves.GetData<UserInventory>());
  EXPECT_NO_THROW(base.saves.GetData<UserData>());
  auto& controller = project.Resolve<UserProfileController>();
  EXPECT_EQ(&project.Resolve<IMiniGameStorage>(), &controller);
  EXPECT_EQ(controller.Level(), 1);  // initialised with the scope

  std::vector<int> money;
  pv::ScopedConnection listener(controller.MoneyChanged, [&](int coins) { money.push_back(coins); });
  controller.ApplyIncreasedReward();
  // Comparing the whole list also proves that the listener was called exactly once.
  EXPECT_EQ(money, std::vector<int>{10});
}

TEST_F(ProfileInstallersTest, LibraryProfileBindsTheModelOnItsRecords) {
  Installer* installers[] = {&base, &libraryProfile};
  project.Build(installers);
  auto& model = project.Resolve<BaseUserProfileModel>();
  EXPECT_TRUE(model.TryUpdateWallet("keys", 3));
  EXPECT_EQ(base.saves.GetData<UserInventory>().GetItemCount("keys"), 3);
  EXPECT_EQ(project.TryResolve<UserProfileController>(), nullptr);
}

// Both installers register the inventory, so whichever runs second makes Build throw, and the
// message is the same in either order.
TEST_F(ProfileInstallersTest, BothProfileInstallersFailAtTheSecondRegistrationOfTheInventory) {
  for (bool gameFirst : {true, false}) {
    SCOPED_TRACE(gameFirst);
    DiContainer scope("project");
    pv::testing::TempDir folder;
    SavesAndSettings saves(folder.path());
    // The cast gives both branches of the conditional a common pointer type.
    Installer* first = gameFirst ? static_cast<Installer*>(&palvexProfile) : &libraryProfile;
    Installer* second = gameFirst ? static_cast<Installer*>(&libraryProfile) : &palvexProfile;
    Installer* installers[] = {&saves, first, second};
    try {
      scope.Build(installers);
      FAIL() << "the scope was built";
    } catch (const std::logic_error& e) {
      EXPECT_STREQ(e.what(), "palvex::UserInventory already exist in container.");
    }
  }
}

}  // namespace
}  // namespace palvex
