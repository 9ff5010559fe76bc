// The layout as a player sees it, on screens of the shapes phones come in: every view of the window
// system, with all its parts shown at once, the HUD, and every caption of each mini-game (its
// tutorial hints shown at once) fit (e2e/support/layout_checks.h); the HUD's three parts never
// overlap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/support/game_harness.h"
#include "e2e/support/layout_checks.h"
#include "game/levels/level_controller.h"
#include "platform/assets/content.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/canvas_system.h"
#include "platform/canvas/rect_transform.h"
#include "platform/canvas/text_label.h"
#include "platform/render/render_system.h"
#include "ui/windows/window_views_factory.h"
#include "ui/windows/windows_view_container.h"

namespace palvex::testing {
namespace {

using pv::canvas::Rect;

void ShowAll(pv::SceneObject& object) {
  object.SetActive(true);
  for (pv::Transform* child : object.transform().children()) ShowAll(child->sceneObject());
}

pv::canvas::CanvasSystem& canvases(GameHarness& game) { return pv::canvas::CanvasSystem::Of(game.engine()); }

TEST(WindowLayout, WindowsAndTheHudFitPhoneScreensOfEveryShape) {
  GameHarness game;
  ASSERT_TRUE(game.Boot());
  auto& content = game.engine().GetSubsystem<pv::assets::Content>();
  auto& factory = game.Resolve<WindowViewsFactory>("Ui");
  auto& canvases = pv::canvas::CanvasSystem::Of(game.engine());
  auto views = content.LoadSettings<WindowsViewContainer>("settings/WindowsViewContainer.json")->appViews;
  for (glm::ivec2 size : kPhoneScreens) {
    SCOPED_TRACE(::testing::Message() << "screen " << size.x << " x " << size.y);
    pv::render::RenderSystem::Get(game.engine()).SetScreenSize(size, 1);
    for (const auto& view : views) {
      SCOPED_TRACE(view->assetPath());
      BaseWindowView* created = factory.CreateView(WindowsViewContainer::ViewTypeOf(*view));
      ASSERT_NE(created, nullptr);
      ShowAll(created->sceneObject());
      ExpectFits(canvases, &created->sceneObject());
      game.engine().DestroyImmediate(created->sceneObject());
    }
    // The HUD, with the longest texts a player meets for a long while.
    game.Get("Canvas/SafeArea/Hud/Level").GetComponent<pv::canvas::TextLabel>()->SetText("LEVEL 199");
    game.Get("Canvas/SafeArea/Hud/Coins/Count").GetComponent<pv::canvas::TextLabel>()->SetText("9999");
    ExpectFits(canvases, &game.Get("Canvas/SafeArea/Hud"));
    const char* parts[] = {"Vibro", "Level", "Coins"};
    for (int a = 0; a < 3; ++a) {
      for (int b = a + 1; b < 3; ++b) {
        Rect first = game.Get(std::string("Canvas/SafeArea/Hud/") + parts[a]).GetComponent<pv::canvas::RectTransform>()->screenRect();
        Rect second = game.Get(std::string("Canvas/SafeArea/Hud/") + parts[b]).GetComponent<pv::canvas::RectTransform>()->screenRect();
        Rect overlap = first.Intersect(second);
        EXPECT_TRUE(overlap.width <= 0 || overlap.height <= 0) << "the HUD's " << parts[a] << " and " << parts[b] << " overlap";
      }
    }
  }
}

TEST(WindowLayout, EveryMiniGameCaptionFitsPhoneScreensOfEveryShape) {
  for (const char* miniGame : {"templates/sorting/SortingMiniGame.json", "templates/loading_forklift/LoadingForkliftMiniGame.json",
                               "templates/lifting_forklift/LiftingForkliftMiniGame.json", "templates/driver/DriverMiniGame.json"}) {
    SCOPED_TRACE(miniGame);
    HarnessOptions options;
    options.fakeLevels = false;
    options.miniGame = miniGame;
    GameHarness game(options);
    ASSERT_TRUE(game.Boot());
    auto* played = dynamic_cast<pv::Component*>(game.Resolve<LevelController>("Game").ActiveMiniGame());
    ASSERT_NE(played, nullptr);
    pv::SceneObject& root = played->sceneObject();
    // Every label with the objects above it shown: all hints at once, as no single step shows them.
    std::vector<pv::canvas::TextLabel*> labels = root.GetComponentsInChildren<pv::canvas::TextLabel>(true);
    ASSERT_FALSE(labels.empty());
    for (pv::canvas::TextLabel* label : labels) {
      for (pv::Transform* t = &label->transform(); t && t != &root.transform(); t = t->parent()) t->sceneObject().SetActive(true);
    }
    for (glm::ivec2 size : kPhoneScreens) {
      SCOPED_TRACE(::testing::Message() << "screen " << size.x << " x " << size.y);
      pv::render::RenderSystem::Get(game.engine()).SetScreenSize(size, 1);
      ExpectFits(canvases(game), &root);
    }
  }
}

}  // namespace
}  // namespace palvex::testing
