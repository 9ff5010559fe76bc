// The shop's screen built from its templates on a headless canvas, over a real profile, with the
// test's unlock services and reward source: pages and dots, the icons' markers, taps and swipes
// through the engine's input, unlocking from the layout's buttons, categories, and the pools.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/content_folder.h"
#include "common/test_engine.h"
#include "common_modules/shop/shop_fakes.h"
#include "common_modules/shop/shop_view.h"
#include "persistence/base_user_profile_model.h"
#include "persistence/data_container.h"
#include "platform/assets/container_content.h"
#include "platform/assets/content.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/canvas_content.h"
#include "platform/canvas/rect_transform.h"
#include "platform/di/binder.h"
#include "platform/engine/input.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/tasks/scheduler.h"
#include "platform/tween/tween_system.h"

namespace palvex {
namespace {

using testing::Good;
using testing::Inventory;
using Cat = ShopCategory;

// Takes the good by value, so the caller's own copy stays as it was. The fixture gives a preview
// template to c1 and c2 only, and the preview checks in the tap test need c1's.
ShopGoodData WithPreview(ShopGoodData good, pv::assets::Content& content) {
  good.previewTemplate = content.LoadTemplate("templates/shop/previews/Coin.json");
  return good;
}

// The fixture is its own installer: Build calls InstallBindings on it, which binds the very
// objects the tests steer. Its members, declared at the end, are built in that order before the
// constructor body runs and destroyed in reverse after the destructor body, so a member may use
// only those declared above it.
class ShopScreenTest : public ::testing::Test, public pv::di::Installer {
 protected:
  ShopScreenTest() {
    pv::tasks::Attach(t.engine());
    pv::tween::Attach(t.engine());
    pv::canvas::UseContent(t.engine(), content);
    t->AddSubsystem<pv::di::ContentSource>(std::make_unique<pv::assets::ContainerContent>(content));
    canvas.AddComponent<pv::canvas::Canvas>().referenceSize = {1080, 1920};
    pv::canvas::RectOf(canvas);
    saves.RegisterSaveable(UserInventory{}).RegisterSaveable(UserData{});

    // Coins goods fill pages of 3, 3 and 1; the reward and keys goods start pages of their own.
    std::vector<ShopGoodData> skins = {Good("default_item", Cat::UnlockForCoins, 0, false), WithPreview(Good("c1", Cat::UnlockForCoins, 20), content),
                                       WithPreview(Good("c2", Cat::UnlockForCoins, 30), content)};
    // Costs run from 40 for c3 to 70 for c6. With default_item, c1 and c2 that makes seven coins
    // goods.
    for (int i = 3; i <= 6; ++i) skins.push_back(Good("c" + std::to_string(i), Cat::UnlockForCoins, 10 * (i + 1)));
    skins.push_back(Good("r1", Cat::UnlockAsReward, 0, true, "reward"));
    skins.push_back(Good("r2", Cat::UnlockAsReward, 0, true, "reward"));
    skins.push_back(Good("k1", Cat::UnlockWithKeys, 3, true, "keys"));
    auto configuration = std::make_shared<ShopConfiguration>();
    configuration->maxItemsPerPage = 3;
    configuration->Inventories = {Inventory("skins", skins),
                                  Inventory("hats", {Good("h1", Cat::UnlockForCoins, 10), Good("h2", Cat::UnlockAsReward, 0, true, "reward")})};
    // The installer gets its configuration before Build is handed it below.
    settings.ShopConfiguration = configuration;

    scope.SetHierarchy(t->scenes().activeScene());
    pv::di::Installer* installers[] = {this, &settings};
    scope.Build(installers);
    pv::SceneObject& shop = scope.InstantiateTemplate("templates/shop/ShopView.json", &canvas.transform());
    view = shop.GetComponent<ShopView>();
    view->Show();
    t.Frames();
  }
  // Ends the scope in the destructor body, while the engine, the saves and the reward source it
  // was bound to are all still alive.
  ~ShopScreenTest() override { scope.End(); }

  // The scene's own services: the profile and the game's unlock services, reward first.
  void InstallBindings(pv::di::DiContainer& container) override {
    container.Bind<DataContainer>().FromInstance(saves);
    container.Bind<BaseUserProfileModel>().AsSingle();
    // Binds the fixture's own instance, so Answer() in a test reaches the request that the shop's
    // reward service made.
    container.Bind<testing::FakeRewardManager>().To<IRewardManager>().FromInstance(rewards);
    container.Bind<testing::RewardUnlockService>().To<IUnlockService>().AsSingle();
    container.Bind<testing::SpendUnlockService<std::int32_t>>().To<IUnlockService>().AsSingle();
  }

  BaseUserProfileModel& profile() { return scope.Resolve<BaseUserProfileModel>(); }
  // Paths are relative to the view's own transform. A wrong path throws with its name instead of
  // returning null, so the test fails there and not at a later dereference.
  pv::SceneObject& Get(const std::string& path) {
    pv::SceneObject* found = view->sceneObject().transform().Find(path) ? &view->sceneObject().transform().Find(path)->sceneObject() : nullptr;
    if (!found) throw std::runtime_error("no object at " + path);
    return *found;
  }
  // Searches the pages in order, skips empty entries and returns null when no icon shows the good.
  // The tests look an icon up again after a refill instead of keeping the pointer, as the pages
  // are then filled anew.
  ShopListElement* Icon(const std::string& id) {
    for (ShopShowroomPage* page : view->pages()) {
      for (const auto& icon : page->shopItemViews()) {
        if (icon && icon->item()->InventoryId() == id) return icon.get();
      }
    }
    return nullptr;
  }
  // Counts the entries of each page, including empty ones that Icon() would skip.
  std::vector<int> PageSizes() {
    std::vector<int> sizes;
    for (ShopShowroomPage* page : view->pages()) sizes.push_back(int(page->shopItemViews().size()));
    return sizes;
  }
  // Inactive indicators are left out, so the length of the result is the number of dots shown and
  // each value tells whether that dot is on.
  std::vector<bool> Dots() {
    std::vector<bool> on;
    for (const auto& dot : view->pageIndicator->indicators()) {
      if (dot->sceneObject().activeSelf()) on.push_back(dot->isOn());
    }
    return on;
  }
  pv::Vec2 Center(pv::SceneObject& object) { return pv::canvas::RectOf(object).screenRect().center(); }
  // The position is read once, before the press, so the release lands on the same point even if
  // the press moves the layout. Frames run after both, so press and release are not fed within one
  // frame.
  void Tap(pv::SceneObject& object) {
    pv::Vec2 at = Center(object);
    t->input().FeedMouseButton(true, at);
    t.Frames();
    t->input().FeedMouseButton(false, at);
    t.Frames();
  }
  // Moves in six equal steps, so a drag of -200 advances by about -33 each time. The division is
  // done in float, as step / 6 in integers would stay 0 until the last step. The half second at
  // the end lets the pager settle before a test reads its position.
  void Drag(pv::Vec2 from, pv::Vec2 by) {
    t->input().FeedMouseButton(true, from);
    t.Frames();
    for (int step = 1; step <= 6; ++step) {
      t->input().FeedMouseMove(from + by * (float(step) / 6));
      t.Frames();
    }
    t->input().FeedMouseButton(false, from + by);
    t.Seconds(0.5);
  }
  // An unset handle counts as not shown. Only the object's own flag is read, so an inactive parent
  // makes no difference.
  bool Shown(const pv::Handle<pv::SceneObject>& object) { return object && object->activeSelf(); }
  // An empty string means that nothing is selected.
  std::string Selected() { return view->selectedShopListElement() ? view->selectedShopListElement()->item()->InventoryId() : ""; }

  pv::LogCapture log;
  pv::testing::TestEngine t;
  pv::assets::Content& content = t->AddSubsystem(std::make_unique<pv::assets::Content>(t.engine(), pv::testing::ContentFolder()));
  pv::SceneObject& canvas = t->CreateObject("Canvas");
  // Declared before the saves that live in it, so the folder is removed only after the container
  // is gone.
  pv::testing::TempDir dir;
  DataContainer saves{dir.path() / "Saves"};
  testing::FakeRewardManager rewards;
  ShopSettingsInstaller settings;
  pv::di::DiContainer scope{"Shop"};
  ShopView* view = nullptr;
};

TEST_F(ShopScreenTest, PagesHoldAtMostACapacityEachCategoryStartsItsOwnAndIconsShowLockAndPrice) {
  // Seven coins goods at three a page give 3, 3 and 1; the two reward goods and the single keys
  // good do not fill up the last coins page.
  EXPECT_EQ(PageSizes(), (std::vector<int>{3, 3, 1, 2, 1}));
  std::vector<int> categories;
  for (ShopShowroomPage* page : view->pages()) categories.push_back(page->CategoryId());
  EXPECT_EQ(categories, (std::vector<int>{0, 0, 0, 1, 2}));
  EXPECT_EQ(view->scrollPager->pageCount(), 5);
  EXPECT_EQ(Dots(), (std::vector<bool>{true, false, false, false, false})) << "default_item, equipped by default, is on page 0";
  EXPECT_EQ(Selected(), "default_item");
  EXPECT_TRUE(Shown(Icon("default_item")->selection));

  struct Case {
    const char* id;
    bool lock, price;
    const char* cost;
  };
  // The price holder shows only for the locked coins good. r1 and k1 are locked without it, yet
  // k1's cost text is still set to 3.
  for (Case c : {Case{"default_item", false, false, "0"}, Case{"c6", true, true, "70"}, Case{"r1", true, false, "0"}, Case{"k1", true, false, "3"}}) {
    ShopListElement* icon = Icon(c.id);
    ASSERT_NE(icon, nullptr) << c.id;
    EXPECT_EQ(Shown(icon->lockState), c.lock) << c.id;
    EXPECT_EQ(Shown(icon->priceHolder), c.price) << c.id;
    EXPECT_EQ(icon->cost->text(), c.cost) << c.id;
    // c.id is a char pointer, so one side is made a std::string to compare the text and not the
    // addresses.
    EXPECT_FALSE(c.id != std::string("default_item") && Shown(icon->selection)) << c.id;
  }
}

TEST_F(ShopScreenTest, TappingAnIconHighlightsAndPreviewsItAndTheUnlockButtonPaysAndEquipsIt) {
  Tap(Icon("c1")->sceneObject());
  EXPECT_EQ(Selected(), "c1");
  EXPECT_TRUE(Shown(Icon("c1")->selection));
  EXPECT_FALSE(Shown(Icon("default_item")->selection));
  pv::SceneObject* preview = view->itemPreviewDrawer()->currentView();
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(profile().GetEquippedItemId("skins"), "default_item") << "a locked good is not equipped";

  // The count is taken after the first tap, so the second tap on the same icon must add no log
  // line and must keep the same preview object.
  int selections = log.Count(pv::LogLevel::Info, "Element selected");
  Tap(Icon("c1")->sceneObject());
  EXPECT_EQ(view->itemPreviewDrawer()->currentView(), preview);
  EXPECT_EQ(log.Count(pv::LogLevel::Info, "Element selected"), selections);

  Tap(Get("UnlockButton"));  // no coins yet
  EXPECT_FALSE(profile().HasItem("c1"));
  profile().TryUpdateWallet("coins", 100);
  Tap(Get("UnlockButton"));
  EXPECT_TRUE(profile().HasItem("c1"));
  // c1 costs 20 of the 100 coins just added.
  EXPECT_EQ(profile().GetCurrencyCount("coins"), 80);
  EXPECT_EQ(Selected(), "c1") << "the unlocked good is selected again after the refill";
  EXPECT_FALSE(Shown(Icon("c1")->lockState));
  EXPECT_FALSE(Shown(Icon("c1")->priceHolder));
  EXPECT_EQ(profile().GetEquippedItemId("skins"), "c1");
  t.Frames();
  ASSERT_NE(view->itemPreviewDrawer()->currentView(), nullptr);
  EXPECT_NE(view->itemPreviewDrawer()->currentView(), preview) << "the refill made new goods, so a new preview";

  Tap(Icon("c2")->sceneObject());  // locked: highlighted, c1 stays equipped
  EXPECT_EQ(Selected(), "c2");
  EXPECT_EQ(profile().GetEquippedItemId("skins"), "c1");
}

TEST_F(ShopScreenTest, ASwipeStartingOnAnIconTurnsThePageAndTheDotsFollow) {
  // A fixed screen point, taken while page 0 is showing. The later drags start from it too,
  // although c1's icon has moved away with its page by then.
  const pv::Vec2 from = Center(Icon("c1")->sceneObject());
  Drag(from, {-200, 0});
  EXPECT_EQ(view->scrollPager->currentPage(), 1);
  // Page 1 lies one page width, 1080 units, to the left of page 0.
  EXPECT_FLOAT_EQ(view->scrollPager->scrollRect()->content->anchoredPosition().x, -1080);
  EXPECT_EQ(Dots(), (std::vector<bool>{false, true, false, false, false}));
  EXPECT_TRUE(log.Contains("Page changed 1, category 0"));
  EXPECT_EQ(Selected(), "default_item") << "a swipe is no tap";

  Drag(from, {-30, 0});  // less than the threshold: back to where it was
  EXPECT_EQ(view->scrollPager->currentPage(), 1);
  EXPECT_FLOAT_EQ(view->scrollPager->scrollRect()->content->anchoredPosition().x, -1080);
  Drag(from, {200, 0});
  EXPECT_EQ(view->scrollPager->currentPage(), 0);
}

TEST_F(ShopScreenTest, AfterEveryRefillThePagerAndTheDotShowThePageOfTheEquippedGood) {
  // Equipping comes first because AddItem is what triggers the refill, and the refill selects
  // whatever is equipped at that moment. c5 is the sixth skin, index 5, so with three a page it is
  // on page 1.
  profile().EquipItem("skins", "c5");
  profile().AddItem("c5", 1);  // the inventory changes: the pages refill
  EXPECT_EQ(Selected(), "c5");
  EXPECT_EQ(Dots(), (std::vector<bool>{false, true, false, false, false}));
  EXPECT_EQ(view->scrollPager->currentPage(), 1);
  // h1 belongs to the hats, so no icon on the skins' pages matches it and the pager falls back to
  // page 0.
  profile().EquipItem("skins", "h1");  // not a skin: nothing selected
  profile().AddItem("c6", 1);
  EXPECT_EQ(Selected(), "");
  EXPECT_EQ(Dots(), (std::vector<bool>{true, false, false, false, false}));
  EXPECT_EQ(view->scrollPager->currentPage(), 0);
}

TEST_F(ShopScreenTest, ChoosingAnotherCategoryRefillsThePagesAndTheSameOrAnUnknownOneChangesNothing) {
  std::vector<ShopShowroomPage*> before = view->pages();
  view->OnInventoryCategorySelected("skins");
  EXPECT_EQ(view->pages(), before);

  // Starts from the last page, so that page 0 after the tap can only come from the change of
  // category.
  view->scrollPager->SetPage(4);
  Tap(Get("HatsTab"));
  EXPECT_EQ(view->ShopInventoryCategory(), "hats");
  EXPECT_EQ(view->scrollPager->currentPage(), 0) << "no hat is equipped: the first page";
  // One coins hat and one reward hat, each on a page of its own.
  EXPECT_EQ(PageSizes(), (std::vector<int>{1, 1}));
  EXPECT_NE(Icon("h2"), nullptr);
  EXPECT_TRUE(log.Contains("Category selected hats"));

  view->OnInventoryCategorySelected("shoes");
  EXPECT_EQ(log.Count(pv::LogLevel::Error, "no shop inventory has the category 'shoes'"), 1);
  EXPECT_EQ(PageSizes(), (std::vector<int>{1, 1}));
}

TEST_F(ShopScreenTest, HidingGivesEveryPageAndIconBackToThePoolsAndShowingAgainRebuildsThem) {
  pv::SceneObject& holder = Get("PoolHolder");
  view->Hide();
  t.Frames();
  EXPECT_FALSE(view->sceneObject().activeSelf());
  EXPECT_EQ(view->scrollPager->scrollRect()->content->transform().childCount(), 0);
  EXPECT_EQ(view->itemPreviewDrawer()->currentView(), nullptr);
  int parked = holder.transform().childCount();
  // Five pages and their ten icons (3 + 3 + 1 + 2 + 1). It is a lower bound, as the holder may
  // keep spare objects as well; the count after showing again must drop by exactly these fifteen.
  EXPECT_GE(parked, 5 + 10);
  for (pv::Transform* child : holder.transform().children()) EXPECT_FALSE(child->sceneObject().activeSelf());

  view->Show();
  t.Frames();
  EXPECT_EQ(PageSizes(), (std::vector<int>{3, 3, 1, 2, 1}));
  EXPECT_EQ(holder.transform().childCount(), parked - 5 - 10) << "the pools hand out what they kept";
  EXPECT_EQ(Dots().size(), 5u);
}

TEST_F(ShopScreenTest, TheRewardButtonUnlocksALockedRewardGoodOnceTheVideoIsWatched) {
  Tap(Get("RandomButton"));
  ASSERT_TRUE(rewards.waiting());
  rewards.Answer(true);
  // Either reward good may be chosen, so the test reads which one was granted. The next check
  // holds only if exactly one of them was.
  std::string unlocked = profile().HasItem("r1") ? "r1" : "r2";
  EXPECT_NE(profile().HasItem("r1"), profile().HasItem("r2"));
  EXPECT_EQ(Selected(), unlocked);
  EXPECT_EQ(profile().GetEquippedItemId("skins"), unlocked);
  // The coins goods take pages 0 to 2, so the reward goods are on page 3.
  EXPECT_EQ(view->scrollPager->currentPage(), 3) << "turned to the reward goods' page";
  EXPECT_EQ(Dots(), (std::vector<bool>{false, false, false, true, false}));

  Tap(Get("RandomButton"));
  // A refusal must leave the other reward good locked. Answer() calls the stored callback
  // unchecked, so it would throw std::bad_function_call if this second tap had made no request.
  rewards.Answer(false);
  EXPECT_FALSE(profile().HasItem("r1") && profile().HasItem("r2"));
}

TEST_F(ShopScreenTest, AViewWhoseCategoryNoInventoryHasLogsAnErrorAndStaysHidden) {
  view->Hide();
  view->OnInventoryCategorySelected("shoes");  // while hidden: only the view's category changes
  // Drops what was logged so far, so the error counted below comes from Show() alone.
  log.Clear();
  view->Show();
  EXPECT_EQ(log.Count(pv::LogLevel::Error, "no shop inventory has the category 'shoes'"), 1);
  EXPECT_FALSE(view->sceneObject().activeSelf());
  EXPECT_TRUE(view->pages().empty());
}

}  // namespace
}  // namespace palvex
