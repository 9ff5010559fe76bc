// The shop model, the unlock manager and services, and the controller without a view, over a real
// profile in a save container: lock states from ownership, grouping, selection and equipping,
// which service takes a good and what it pays, and what survives a save.
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>

#include "common/test_engine.h"
#include "common_modules/shop/shop_controller.h"
#include "common_modules/shop/shop_model.h"
#include "common_modules/shop/unlock_manager.h"
#include "common_modules/shop/shop_fakes.h"
#include "persistence/base_user_profile_model.h"
#include "persistence/data_container.h"

namespace palvex {
namespace {

using testing::Good;
using testing::Inventory;
using Cat = ShopCategory;

// The fixture sets a ShopModel, two unlock services and an UnlockManager over one
// BaseUserProfileModel, which keeps owned items, currencies and equipped goods in a save
// container. Tests change ownership through the profile or by unlocking, and an initialised model
// answers by rebuilding its goods. A good fetched earlier is then out of date, so tests look goods
// up again by id after a change. The model needs Initialize() with a category before its goods are
// used.
std::vector<std::string> Ids(const std::vector<ShopItemPtr>& goods) {
  std::vector<std::string> ids;
  for (const auto& good : goods) ids.push_back(good->InventoryId());
  return ids;
}

class ShopModelTest : public ::testing::Test {
 protected:
  // This body runs after the members are constructed, so the data types are registered once the
  // profile and the model already exist; the tests are the first to use them.
  ShopModelTest() { Register(saves); }
  static void Register(DataContainer& container) { container.RegisterSaveable(UserInventory{}).RegisterSaveable(UserData{}); }

  // Searches the current category alone, so an id from another inventory gives null.
  ShopItemPtr Find(const std::string& id) const {
    for (const auto& good : model.inventory()) {
      if (good->InventoryId() == id) return good;
    }
    return nullptr;
  }

  // Each object below is built from ones above it, and the model takes raw pointers to the
  // inventories, so `skins` and `hats` have to be declared before it and outlive it.
  pv::testing::TempDir dir;
  DataContainer saves{dir.path() / "Saves"};
  BaseUserProfileModel profile{saves};
  // default_item is configured as locked, so a test that finds it unlocked has proved the
  // ownership rule and not the flag.
  std::shared_ptr<ShopInventory> skins = Inventory(
      "skins", {Good("default_item", Cat::UnlockForCoins, 0, true), Good("red", Cat::UnlockAsReward, 0, true, "reward"),
                Good("blue", Cat::UnlockForCoins, 50), Good("free", Cat::UnlockForCoins, 0, false), Good("gold", Cat::UnlockWithKeys, 2, true, "keys")});
  std::shared_ptr<ShopInventory> hats = Inventory("hats", {Good("cap", Cat::UnlockForCoins, 10)});
  ShopModel model{profile, {skins.get(), hats.get()}};
  testing::FakeRewardManager rewards;
  testing::RewardUnlockService rewardService{profile, rewards};
  testing::SpendUnlockService<std::int32_t> spendService{profile};
  // The reward service must come first. The spending one takes every good, so ahead of it it would
  // unlock "red" for its cost of 0 without asking for a reward.
  UnlockManager manager{profile, {&rewardService, &spendService}};
};

TEST_F(ShopModelTest, LockStatesFollowTheConfiguredFlagAndOwnershipAndGoodsGroupByCategory) {
  int updates = 0;
  pv::ScopedConnection counter(model.OnInventoryUpdated, [&] { ++updates; });
  profile.AddItem("blue", 1);
  model.Initialize("skins");
  // One update covers both calls: the item added before Initialize() is not followed, and the
  // first load reports once.
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(Ids(model.inventory()), (std::vector<std::string>{"default_item", "red", "blue", "free", "gold"}));
  struct Case {
    const char* id;
    bool locked;
  };
  // default_item is always owned; a good configured unlocked is never locked, even when not owned.
  for (Case c : {Case{"default_item", false}, Case{"red", true}, Case{"blue", false}, Case{"free", false}, Case{"gold", true}}) {
    EXPECT_EQ(Find(c.id)->IsLocked(), c.locked) << c.id;
  }
  const auto& groups = model.categorizedInventory().groups();
  ASSERT_EQ(groups.size(), 3u);
  EXPECT_EQ(groups[0].first, int(Cat::UnlockForCoins));
  // The group gathers its goods although "red" stands between default_item and "blue", and keeps
  // their listed order.
  EXPECT_EQ(Ids(groups[0].second), (std::vector<std::string>{"default_item", "blue", "free"}));
  EXPECT_EQ(groups[1].first, int(Cat::UnlockAsReward));
  EXPECT_EQ(Ids(model.GetCategoryItems(int(Cat::UnlockWithKeys))), std::vector<std::string>{"gold"});
  EXPECT_EQ(Ids(model.LockedForRewardItems()), std::vector<std::string>{"red"});

  // Owning a good while initialised rebuilds the goods; after Dispose nothing follows.
  profile.AddItem("red", 1);
  EXPECT_EQ(updates, 2);
  EXPECT_FALSE(Find("red")->IsLocked());
  EXPECT_TRUE(model.LockedForRewardItems().empty());
  model.Dispose();
  profile.AddItem("gold", 1);
  // The profile now owns "gold", but the disposed model no longer listens, so the good it still
  // holds keeps its old lock state.
  EXPECT_TRUE(Find("gold")->IsLocked());
  // `counter` is still in scope here, so it is Dispose() that dropped the subscriber.
  EXPECT_EQ(model.OnInventoryUpdated.subscriberCount(), 0u);
}

TEST_F(ShopModelTest, CategoriesLoadOnceAndAnUnknownOneThrowsButStaysCurrent) {
  model.Initialize("skins");
  int updates = 0;
  pv::ScopedConnection counter(model.OnInventoryUpdated, [&] { ++updates; });
  // The category is already current, so nothing is loaded and no update is sent.
  model.LoadCategoryInventory("skins");
  EXPECT_EQ(updates, 0);
  EXPECT_THROW(model.LoadCategoryInventory("shoes"), std::runtime_error);
  EXPECT_EQ(model.currentInventoryCategoryId(), "shoes");
  // The failed call had already made "shoes" the current category, so asking for it again counts
  // as no change and returns without throwing.
  EXPECT_NO_THROW(model.LoadCategoryInventory("shoes"));
  model.LoadCategoryInventory("hats");
  EXPECT_EQ(Ids(model.inventory()), std::vector<std::string>{"cap"});
  // Hats hold one coins good, and asking for a group that does not exist throws instead of giving
  // an empty list.
  EXPECT_THROW(model.GetCategoryItems(int(Cat::UnlockAsReward)), std::out_of_range);
  // Dispose forgets the category, so the same one loads afresh.
  model.Dispose();
  model.Initialize("hats");
  EXPECT_EQ(model.inventory().size(), 1u);
}

TEST_F(ShopModelTest, SelectingEquipsOnlyOwnedUnlockedGoodsAndTheSameObjectOnlyOnce) {
  model.Initialize("skins");
  EXPECT_EQ(model.SelectedItem(), Find("default_item")) << "nothing equipped reads as default_item";
  int equips = 0;
  pv::ScopedConnection counter(profile.OnDataUpdated, [&](UserData&) { ++equips; });

  model.SetSelectedItem(Find("red"));  // locked: recorded, not equipped
  model.SetSelectedItem(Find("free"));  // unlocked but not owned
  // Each of the two fails a different condition: "red" is locked, while "free" passes the lock but
  // is not owned.
  EXPECT_EQ(equips, 0);
  EXPECT_EQ(profile.GetEquippedItemId("skins"), "default_item");

  profile.AddItem("blue", 1);  // rebuilds: new good objects
  ShopItemPtr blue = Find("blue");
  model.SetSelectedItem(blue);
  model.SetSelectedItem(blue);
  // The second call passes the same pointer and is skipped, which leaves one equip and not two.
  EXPECT_EQ(equips, 1);
  EXPECT_EQ(profile.GetEquippedItemId("skins"), "blue");
  EXPECT_EQ(model.SelectedItem(), blue);

  model.LoadCategoryInventory("hats");
  EXPECT_EQ(model.SelectedItem(), nullptr) << "the hats slot holds default_item, which no hat is";
}

TEST_F(ShopModelTest, TheManagerAsksServicesInOrderAndEachPaysItsOwnWay) {
  model.Initialize("skins");
  // A negative `keys` means that no keys entry is added to the profile at all, which is not the
  // same as having 0 of them.
  struct Case {
    const char* what;
    const char* id;
    double coins, keys;
    bool rewardAvailable, rewardGranted;
    bool unlocked;
    double coinsAfter, keysAfter;
  };
  // "blue" costs 50 coins: 60 leaves 10, while 40 is refused and kept. "gold" costs 2 keys, so the
  // keys drop from 2 to 0 and the 100 coins stay untouched.
  const Case cases[] = {
      {"coins, enough", "blue", 60, 0, true, true, true, 10, 0},
      {"coins, short", "blue", 40, 0, true, true, false, 40, 0},
      {"keys, in the good's own currency", "gold", 100, 2, true, true, true, 100, 0},
      {"keys never seen", "gold", 100, -1, true, true, false, 100, 0},
      {"reward granted", "red", 0, 0, true, true, true, 0, 0},
      {"reward refused", "red", 0, 0, true, false, false, 0, 0},
      {"no reward available", "red", 0, 0, false, true, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The model and the profile are shared by the cases. Without this reset "blue", bought in the
    // first case, would be owned in the second and succeed at once.
    saves.GetData<UserInventory>().InitDefaultData();
    profile.AddItem("coins", c.coins);
    if (c.keys >= 0) profile.AddItem("keys", c.keys);
    rewards.available = c.rewardAvailable;
    // The counter runs on through the cases, so the check below uses the difference.
    int requests = rewards.requests;
    std::vector<bool> outcomes;
    // The return value says that a service took the good, which holds even when the payment then
    // fails; the outcome arrives through the callback.
    EXPECT_TRUE(manager.Unlock(Find(c.id), [&](bool ok) { outcomes.push_back(ok); }));
    // A reward request stays pending until the test answers it. Spending finishes inside Unlock(),
    // and an unavailable reward leaves nothing waiting.
    if (rewards.waiting()) rewards.Answer(c.rewardGranted);
    EXPECT_EQ(rewards.requests - requests, std::string(c.id) == "red" && c.rewardAvailable ? 1 : 0);
    EXPECT_EQ(outcomes, std::vector<bool>{c.unlocked});
    EXPECT_EQ(profile.HasItem(c.id), c.unlocked);
    EXPECT_EQ(profile.GetCurrencyCount("coins"), c.coinsAfter);
    EXPECT_EQ(profile.GetCurrencyCount("keys"), c.keysAfter);
  }
}

TEST_F(ShopModelTest, AnOwnedGoodSucceedsAtOnceAndAGoodNoServiceTakesFails) {
  model.Initialize("skins");
  testing::SpendUnlockService<std::int64_t> declines{profile};
  UnlockManager onlyDeclining{profile, {&declines}};
  std::vector<bool> outcomes;
  auto record = [&](bool ok) { outcomes.push_back(ok); };
  profile.AddItem("coins", 100);
  EXPECT_FALSE(onlyDeclining.Unlock(Find("blue"), record));
  // No service here takes a good, so success can only come from the check for ownership that
  // precedes them.
  EXPECT_TRUE(onlyDeclining.Unlock(Find("default_item"), record));
  EXPECT_FALSE(onlyDeclining.Unlock(Find("gold"), {})) << "no callback is fine";
  // The refused good reports false through the callback as well as through the return value, so a
  // caller is told in either way.
  EXPECT_EQ(outcomes, (std::vector<bool>{false, true}));
  EXPECT_FALSE(profile.HasItem("blue"));
  EXPECT_EQ(profile.GetCurrencyCount("coins"), 100);
  EXPECT_TRUE(onlyDeclining.IsLocked(*Find("blue")));
  EXPECT_FALSE(onlyDeclining.IsLocked(*Find("default_item")));
}

TEST_F(ShopModelTest, TheControllerUnlocksOnlyLockedGoodsAndPicksAmongLockedRewardGoods) {
  ShopController controller{model, manager};
  model.Initialize("skins");
  controller.UnlockItem(nullptr);
  controller.UnlockItem(Find("free"));  // not locked: no service asked (the spending one would take it for 0)
  EXPECT_FALSE(profile.HasItem("free"));

  // "red" is the one locked reward good in the skins, which makes the random pick predictable. A
  // refusal leaves it locked, so it can be picked again.
  for (int i = 0; i < 5; ++i) {  // a single locked reward good is always the one
    controller.UnlockRandomWithReward();
    ASSERT_TRUE(rewards.waiting());
    rewards.Answer(false);
  }
  EXPECT_EQ(rewards.requests, 5);
  controller.UnlockRandomWithReward();
  rewards.Answer(true);
  EXPECT_TRUE(profile.HasItem("red"));
  controller.UnlockRandomWithReward();  // none left
  EXPECT_FALSE(rewards.waiting());
  // Five refusals and one grant make 6; the last call finds no candidate and sends no request.
  EXPECT_EQ(rewards.requests, 6);
}

TEST_F(ShopModelTest, UnlockedAndEquippedGoodsSurviveASave) {
  model.Initialize("skins");
  profile.AddItem("coins", 80);
  manager.Unlock(Find("blue"), {});
  // The good is looked up again because unlocking it changed the inventory, and the model made new
  // goods.
  model.SetSelectedItem(Find("blue"));
  saves.Save();

  // A second container reads the same folder and needs its own registrations. The coins left are
  // 80 - 50 = 30.
  DataContainer reopened{dir.path() / "Saves"};
  Register(reopened);
  BaseUserProfileModel again{reopened};
  ShopModel next{again, {skins.get()}};
  next.Initialize("skins");
  ASSERT_NE(next.SelectedItem(), nullptr);
  EXPECT_EQ(next.SelectedItem()->InventoryId(), "blue");
  EXPECT_FALSE(next.SelectedItem()->IsLocked());
  EXPECT_EQ(again.GetCurrencyCount("coins"), 30);
}

}  // namespace
}  // namespace palvex
