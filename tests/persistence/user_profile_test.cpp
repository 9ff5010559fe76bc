/*
 * Checks the player's profile from the stored records up to the game-facing controller.
 * DataContainer holds the UserInventory and UserData records and saves them to disk;
 * BaseUserProfileModel changes them and raises events; UserProfileController adds levels,
 * sub-levels, tutorials and rewards on top. Wallet amounts, sub-level counts and tutorial marks
 * all live as item counts in the one inventory, so many tests prepare or inspect that record
 * directly. The controller follows the wallet between Initialize and Dispose.
 */
#include <climits>
#include <fstream>

#include <gtest/gtest.h>

#include "common/test_engine.h"
#include "persistence/base_user_profile_model.h"
#include "persistence/user_profile_controller.h"

namespace palvex {
namespace {

class ProfileTest : public ::testing::Test {
 protected:
  // The constructor body runs after the members below are built, so the model exists before its
  // records are registered and has to look them up when it is called.
  ProfileTest() { container.RegisterSaveable(UserInventory{}).RegisterSaveable(UserData{}); }
  UserInventory& inventory() { return container.GetData<UserInventory>(); }

  pv::testing::TempDir dir;
  // The order of these members matters: each one uses those above it, and destruction runs
  // backwards, so the counter disconnects before the model goes and the folder goes last.
  DataContainer container{dir.path() / "Saves"};
  BaseUserProfileModel model{container};
  int walletEvents = 0;
  pv::ScopedConnection walletCounter{model.OnWalletUpdated, [this] { ++walletEvents; }};
};

TEST_F(ProfileTest, WalletRefusesToGoBelowZero) {
  struct Case {
    double held;  // < 0: no entry
    double amount;
    bool accepted;
    double after;
  };
  // Traced: 3 - 5 = -2 is refused and 3 stays; 5 - 5 = 0 is still allowed. Without an entry the
  // wallet counts as 0, so -1 is refused, while adding 0 is accepted and raises the event although
  // the amount does not change.
  const Case cases[] = {
      {3, -5, false, 3}, {5, -5, true, 0}, {5, 2.5, true, 7.5}, {-1, -1, false, 0}, {-1, 0, true, 0},
  };
  for (const Case& c : cases) {
    // Folds both inputs into one number to tell the cases apart: held 3 and amount -5 show as 295.
    SCOPED_TRACE(c.held * 100 + c.amount);
    // Drops the coins left by the previous case; otherwise the "no entry" cases would start from
    // 7.5.
    inventory().InitDefaultData();
    if (c.held >= 0) inventory().AddItem("coins", c.held);
    walletEvents = 0;
    EXPECT_EQ(model.TryUpdateWallet("coins", c.amount), c.accepted);
    EXPECT_EQ(model.GetCurrencyCount("coins"), c.after);
    EXPECT_EQ(walletEvents, c.accepted ? 1 : 0);
    EXPECT_TRUE(model.HasItem("coins"));  // the entry is created even when refused
  }
}

TEST_F(ProfileTest, ReadingCountsCreatesNoEntryAndResetAlwaysRaises) {
  EXPECT_EQ(model.GetCurrencyCount("keys"), 0);
  EXPECT_FALSE(model.HasItem("keys"));
  model.ResetWallet("keys");
  // The count is 0 already, yet the event is raised again.
  model.ResetWallet("keys");
  EXPECT_EQ(walletEvents, 2);
  EXPECT_TRUE(model.HasItem("keys"));  // reset to 0 still counts as owned
  EXPECT_EQ(model.GetCurrencyCount("keys"), 0);

  int inventoryEvents = 0;
  pv::ScopedConnection counter(model.OnInventoryUpdated, [&] { ++inventoryEvents; });
  model.AddItem("crate", -2);  // no lower bound
  EXPECT_EQ(inventoryEvents, 1);
  EXPECT_EQ(inventory().GetItemCount("crate"), -2);
}

TEST_F(ProfileTest, DefaultItemIsOwnedAndFillsEmptySlots) {
  EXPECT_TRUE(model.HasItem("default_item"));
  EXPECT_EQ(model.GetEquippedItemId("hat"), "default_item");
  EXPECT_EQ(model.CurrentItemId(), "default_item");

  UserData* updated = nullptr;
  pv::ScopedConnection counter(model.OnDataUpdated, [&](UserData& data) { updated = &data; });
  model.SetCurrentItemId("red_car");
  // Comparing addresses shows that listeners get the container's own record and not a copy.
  EXPECT_EQ(updated, &container.GetData<UserData>());
  EXPECT_EQ(model.CurrentItemId(), "red_car");
  // The current item is simply the equipped item of the slot "current_item"; other slots are
  // unaffected by it.
  EXPECT_EQ(container.GetData<UserData>().EquippedItemIds["current_item"], "red_car");
  EXPECT_EQ(model.GetEquippedItemId("hat"), "default_item");
}

// Uses no fixture because the fixture would register the records. Building the model succeeds; the
// first call that needs a record throws.
TEST(ProfileModelTest, WithoutRecordsEveryCallReportsTheMissingRecord) {
  pv::testing::TempDir dir;
  DataContainer container(dir.path());
  BaseUserProfileModel model(container);
  EXPECT_THROW(model.GetCurrencyCount("coins"), std::logic_error);
  EXPECT_THROW(model.CurrentItemId(), std::logic_error);
}

class ControllerTest : public ProfileTest {
 protected:
  ControllerTest() {
    // The controller was built before these values are set and still pays by them, so it reads
    // `reward` at the time of payment. Tests may therefore change the fields later.
    reward.CoinsPerLevel = 10;
    reward.Multiplier = 3;
    controller.Initialize();
  }
  ~ControllerTest() override { controller.Dispose(); }
  // Returns the raw bytes of the record's file; binary mode keeps line ends as written. A file
  // that cannot be opened gives an empty string.
  std::string Saved(const SaveableBase& record) {
    std::ifstream in(container.GetContainerPath(record), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  std::string SavedInventory() { return Saved(inventory()); }

  LevelReward reward;
  UserProfileController controller{container, model, reward};
};

TEST_F(ControllerTest, FirstWinWritesTheInventoryExampleByteForByte) {
  controller.StartNewMiniGame(1);
  // A type without an entry stands at sub-level 1, so the first win stores 2. CompleteLevel then
  // raises the level to 2 and saves.
  controller.WinSubLevel();
  controller.CompleteLevel();
  EXPECT_NE(Saved(container.GetData<UserData>()).find("\"Level\": 2"), std::string::npos);
  controller.ApplyReward();
  EXPECT_EQ(SavedInventory().find("coins"), std::string::npos);  // paid after the save
  container.Save();
  // Entries appear in the order they were created, the sub-level before the coins, and whole
  // doubles keep their ".0".
  EXPECT_EQ(SavedInventory(),
            "{\n"
            "  \"$type\": \"palvex::UserInventory\",\n"
            "  \"_inventoryItems\": {\n"
            "    \"$type\": \"palvex::SerializableDictionary<string,double>\",\n"
            "    \"1_sub_level\": 2.0,\n"
            "    \"coins\": 10.0\n"
            "  }\n"
            "}");
  EXPECT_EQ(controller.Level(), 2);
}

TEST_F(ControllerTest, LevelStartsAtOneAndSubLevelsCountWinsPerType) {
  EXPECT_EQ(controller.Level(), 1);
  for (int type = 1; type <= 4; ++type) {
    controller.StartNewMiniGame(type);
    EXPECT_EQ(controller.CurrentSubLevel(), 1);
  }
  // Type 3 goes from 1 to 2 here and must still be at 2 after a visit to type 2, which stays at 1.
  controller.StartNewMiniGame(3);
  controller.WinSubLevel();
  EXPECT_EQ(inventory().GetItemCount("3_sub_level"), 2);
  controller.StartNewMiniGame(2);
  EXPECT_EQ(controller.CurrentSubLevel(), 1);
  controller.StartNewMiniGame(3);
  EXPECT_EQ(controller.CurrentSubLevel(), 2);
  controller.WinSubLevel();
  EXPECT_EQ(controller.CurrentSubLevel(), 3);
}

TEST_F(ControllerTest, DamagedCountsStillGiveAPlayableSubLevel) {
  struct Case {
    double stored;
    int read;
    int afterWin;
  };
  // The stored count is cut to a whole number and held between 1 and INT_MAX: 0.5 and -3 read as
  // 1, 2.9 reads as 2. A win adds one to the number read, so 2.9 becomes 3, and INT_MAX stays
  // where it is instead of overflowing.
  const Case cases[] = {{0.5, 1, 2}, {-3, 1, 2}, {2.9, 2, 3}, {1e300, INT_MAX, INT_MAX}};
  controller.StartNewMiniGame(4);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    // AddItem adds to what is there, so the count has to go back to 0 before each case.
    inventory().ResetItem("4_sub_level");
    inventory().AddItem("4_sub_level", c.stored);
    EXPECT_EQ(controller.CurrentSubLevel(), c.read);
    controller.WinSubLevel();
    EXPECT_EQ(controller.CurrentSubLevel(), c.afterWin);
  }
}

TEST_F(ControllerTest, InitializeRaisesADamagedLevelToOne) {
  controller.Dispose();
  // Set while the controller is disposed, so that Initialize is what meets the damaged level.
  container.GetData<UserData>().Level = -7;
  controller.Initialize();
  EXPECT_EQ(controller.Level(), 1);
}

TEST_F(ControllerTest, TutorialMarksArePerMiniGameType) {
  std::vector<std::string> completed;
  pv::ScopedConnection listener(controller.TutorialCompleted, [&](const std::string& id) { completed.push_back(id); });
  EXPECT_TRUE(controller.NeedShowTutorial("x"));  // before any start the key is the bare id
  controller.StartNewMiniGame(1);
  controller.TutorialComplete("x");
  EXPECT_FALSE(controller.NeedShowTutorial("x"));
  // The mark is stored under type and id, "1_x", while listeners receive the bare id. Type 2 would
  // look for "2_x" and so still wants its tutorial.
  EXPECT_EQ(inventory().GetItemCount("1_x"), 1);
  EXPECT_EQ(completed, std::vector<std::string>{"x"});

  controller.StartNewMiniGame(2);
  EXPECT_TRUE(controller.NeedShowTutorial("x"));
  controller.StartNewMiniGame(1);
  walletEvents = 0;
  controller.ResetTutorial("x");
  EXPECT_TRUE(controller.NeedShowTutorial("x"));
  // Clearing a mark raises the wallet event, since marks and currencies share the inventory.
  EXPECT_EQ(walletEvents, 1);
}

TEST_F(ControllerTest, MoneyChangedTruncatesTheWallet) {
  std::vector<int> money;
  pv::ScopedConnection listener(controller.MoneyChanged, [&](int coins) { money.push_back(coins); });
  // Put straight into the record, past the model, so MoneyChanged does not report it and the list
  // starts with the reward.
  inventory().AddItem("coins", 2.9);
  controller.ApplyReward();  // 12.9
  EXPECT_EQ(money, std::vector<int>{12});
  EXPECT_EQ(controller.MoneyCount(), 12);
  // 10 coins times the multiplier 3 gives 30; 12.9 + 30 = 42.9 is reported as 42. The fraction
  // stays in the wallet and is cut just for the report.
  controller.ApplyIncreasedReward();  // + 30
  EXPECT_EQ(money.back(), 42);
  controller.Dispose();
  controller.ApplyReward();
  EXPECT_EQ(money.size(), 2u);  // no longer follows the wallet once disposed
  // Balances the Dispose above, as the fixture's destructor disposes the controller once more.
  controller.Initialize();
}

TEST_F(ControllerTest, NegativeRewardLargerThanTheWalletIsRefused) {
  // 3 - 4 would leave -1, so the wallet refuses the change, keeps 3 and raises no event for
  // MoneyChanged to follow.
  reward.CoinsPerLevel = -4;
  std::vector<int> money;
  pv::ScopedConnection listener(controller.MoneyChanged, [&](int coins) { money.push_back(coins); });
  inventory().AddItem("coins", 3);
  controller.ApplyReward();
  EXPECT_EQ(controller.MoneyCount(), 3);
  EXPECT_TRUE(money.empty());
}

}  // namespace
}  // namespace palvex
