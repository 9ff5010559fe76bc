// shop_screenshot: the shipped shop screen added over the running game's UI, as a game that
// installs the shop would add it, with PNGs of it written to a folder to be looked at by eye: as
// it opens, after a good is unlocked, on its second page, and on another category. Not a test: it
// checks nothing. Run under a virtual display from the repository root:
//   xvfb-run -a -s "-screen 0 1080x2400x24" build/<preset>/tests/common_modules/shop/shop_screenshot OUT_DIR [WxH]
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "common_modules/shop/shop_fakes.h"
#include "common_modules/shop/shop_view.h"
#include "e2e/support/game_harness.h"
#include "platform/assets/content.h"
#include "platform/canvas/rect_transform.h"
#include "platform/di/binder.h"
#include "platform/engine/input.h"

namespace {

using palvex::testing::GameHarness;

// What the game that installs the shop binds: its unlock services and a reward source.
struct GameShopServices : pv::di::Installer {
  palvex::testing::FakeRewardManager rewards;
  void InstallBindings(pv::di::DiContainer& container) override {
    container.Bind<palvex::testing::FakeRewardManager>().To<palvex::IRewardManager>().FromInstance(rewards);
    container.Bind<palvex::testing::RewardUnlockService>().To<palvex::IUnlockService>().AsSingle();
    container.Bind<palvex::testing::SpendUnlockService<std::int32_t>>().To<palvex::IUnlockService>().AsSingle();
  }
};

void Tap(GameHarness& game, pv::SceneObject& object) {
  pv::Vec2 at = pv::canvas::RectOf(object).screenRect().center();
  game.engine().input().FeedMouseButton(true, at);
  game.Frames();
  game.engine().input().FeedMouseButton(false, at);
  game.Frames();
}

palvex::ShopListElement& Icon(palvex::ShopView& view, const std::string& id) {
  for (palvex::ShopShowroomPage* page : view.pages()) {
    for (const auto& icon : page->shopItemViews()) {
      if (icon && icon->item()->InventoryId() == id) return *icon;
    }
  }
  throw std::runtime_error("shop_screenshot: no icon of " + id);
}

}  // namespace

int main(int argc, char** argv) {
  palvex::testing::HarnessOptions options;
  options.window = pv::render::WindowDesc{};
  if ((argc != 2 && argc != 3) || (argc == 3 && std::sscanf(argv[2], "%dx%d", &options.window->width, &options.window->height) != 2)) {
    std::fprintf(stderr, "usage: shop_screenshot OUT_DIR [WIDTHxHEIGHT]\n");
    return 2;
  }
  std::filesystem::path out = argv[1];
  std::filesystem::create_directories(out);
  try {
    GameHarness game(options);
    if (!game.Boot()) throw std::runtime_error("shop_screenshot: the game did not boot");
    game.Seconds(1);
    auto shot = [&](const char* name) {
      game.Screenshot(out / (std::string(name) + ".png"));
      std::printf("shop_screenshot: %s\n", (out / (std::string(name) + ".png")).c_str());
    };

    pv::SceneObject& safeArea = game.Get("Canvas/SafeArea");
    GameShopServices services;
    auto settings = game.engine().GetSubsystem<pv::assets::Content>().LoadSettings<palvex::ShopSettingsInstaller>(
        "settings/shop/ShopSettingsInstaller.json");
    pv::di::DiContainer scope("Shop", &game.Scope("Ui"));
    scope.SetHierarchy(safeArea);
    pv::di::Installer* installers[] = {&services, settings.get()};
    scope.Build(installers);
    pv::SceneObject& root = scope.InstantiateTemplate("templates/shop/ShopView.json", &safeArea.transform());
    auto& view = *root.GetComponent<palvex::ShopView>();
    view.Show();
    game.Seconds(0.3);
    shot("shop_open");

    scope.Resolve<palvex::BaseUserProfileModel>().TryUpdateWallet("coins", 1000);
    Tap(game, Icon(view, "skin_pink").sceneObject());
    Tap(game, game.Get("Canvas/SafeArea/Shop/UnlockButton"));
    game.Seconds(0.3);
    shot("shop_unlocked");

    pv::Vec2 from = pv::canvas::RectOf(Icon(view, "skin_green").sceneObject()).screenRect().center();
    game.engine().input().FeedMouseButton(true, from);
    game.Frames();
    for (int step = 1; step <= 8; ++step) {
      game.engine().input().FeedMouseMove(from + pv::Vec2(-40.f * float(step), 0));
      game.Frames();
    }
    game.engine().input().FeedMouseButton(false, from + pv::Vec2(-320, 0));
    game.Seconds(0.6);
    shot("shop_page2");

    Tap(game, game.Get("Canvas/SafeArea/Shop/HatsTab"));
    game.Seconds(0.3);
    shot("shop_hats");
    view.Hide();
    scope.End();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
