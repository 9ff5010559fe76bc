// The layout as a player sees it, on screens of the shapes phones come in: every view of the window
// system, with all its parts shown at once, the HUD, and every caption of each mini-game (its
// tutorial hints shown at once) keep each label's text, as it is drawn (wrapped and shrunk where
// the label says), inside the label's box (text is not clipped, so a longer line spills over its
// panel) and every part on the screen; the HUD's three parts never overlap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/support/game_harness.h"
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

bool IsBelow(const pv::SceneObject& object, const pv::SceneObject& root) {
  for (const pv::Transform* t = &object.transform(); t; t = t->parent()) {
    if (&t->sceneObject() == &root) return true;
  }
  return false;
}

std::string PathOf(const pv::SceneObject& object) {
  std::string path = object.name();
  for (const pv::Transform* t = object.transform().parent(); t && !t->sceneObject().GetComponent<pv::canvas::Canvas>();
       t = t->parent()) {
    path = t->sceneObject().name() + "/" + path;
  }
  return path;
}

pv::canvas::CanvasSystem& canvases(GameHarness& game) { return pv::canvas::CanvasSystem::Of(game.engine()); }

// Every drawn part below `root`: on the screen, and its label's text inside its box.
void ExpectFits(pv::canvas::CanvasSystem& canvases, const pv::SceneObject& root) {
  canvases.RefreshAll();
  Rect screen{0, 0, canvases.screenSize().x, canvases.screenSize().y};
  int parts = 0;
  for (pv::canvas::Canvas* canvas : canvases.canvases()) {
    for (const pv::canvas::Canvas::Element& e : canvas->elements()) {
      if (!IsBelow(e.graphic->sceneObject(), root)) continue;
      ++parts;
      std::string path = PathOf(e.graphic->sceneObject());
      Rect on = e.screen.Intersect(screen);
      EXPECT_TRUE(on.width >= e.screen.width - 0.5f && on.height >= e.screen.height - 0.5f) << path << " leaves the screen";
      if (auto* label = dynamic_cast<pv::canvas::TextLabel*>(e.graphic)) {
        const auto& layout = label->LayoutIn({e.screen.width, e.screen.height}, e.scale.y);
        EXPECT_LE(layout.size.x, e.screen.width + 0.5f) << path << ": \"" << label->text() << "\" is wider than its box";
        EXPECT_LE(layout.size.y, e.screen.height + 0.5f) << path << ": \"" << label->text() << "\" is taller than its box";
      }
    }
  }
  EXPECT_GT(parts, 0);
}

// 16:9, 19.5:9 and 20:9 phones, and a denser 16:9 one.
constexpr glm::ivec2 kScreens[] = {{540, 960}, {540, 1170}, {540, 1200}, {720, 1280}};

TEST(WindowLayout, WindowsAndTheHudFitPhoneScreensOfEveryShape) {
  GameHarness game;
  ASSERT_TRUE(game.Boot());
  auto& content = game.engine().GetSubsystem<pv::assets::Content>();
  auto& factory = game.Resolve<WindowViewsFactory>("Ui");
  auto& canvases = pv::canvas::CanvasSystem::Of(game.engine());
  auto views = content.LoadSettings<WindowsViewContainer>("settings/WindowsViewContainer.json")->appViews;
  for (glm::ivec2 size : kScreens) {
    SCOPED_TRACE(::testing::Message() << "screen " << size.x << " x " << size.y);
    pv::render::RenderSystem::Get(game.engine()).SetScreenSize(size, 1);
    for (const auto& view : views) {
      SCOPED_TRACE(view->assetPath());
      BaseWindowView* created = factory.CreateView(WindowsViewContainer::ViewTypeOf(*view));
      ASSERT_NE(created, nullptr);
      ShowAll(created->sceneObject());
      ExpectFits(canvases, created->sceneObject());
      game.engine().DestroyImmediate(created->sceneObject());
    }
    // The HUD, with the longest texts a player meets for a long while.
    game.Get("Canvas/SafeArea/Hud/Level").GetComponent<pv::canvas::TextLabel>()->SetText("LEVEL 199");
    game.Get("Canvas/SafeArea/Hud/Coins/Count").GetComponent<pv::canvas::TextLabel>()->SetText("9999");
    ExpectFits(canvases, game.Get("Canvas/SafeArea/Hud"));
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
    for (glm::ivec2 size : kScreens) {
      SCOPED_TRACE(::testing::Message() << "screen " << size.x << " x " << size.y);
      pv::render::RenderSystem::Get(game.engine()).SetScreenSize(size, 1);
      ExpectFits(canvases(game), root);
    }
  }
}

}  // namespace
}  // namespace palvex::testing
