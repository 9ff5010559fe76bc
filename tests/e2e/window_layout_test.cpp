// The layout as a player sees it, on screens of the shapes phones come in: every view of the window
// system, with all its parts shown at once, and the HUD keep each label's text inside the label's
// box (text is not clipped, so a longer line spills over its panel) and every part on the screen;
// the HUD's three parts never overlap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/support/game_harness.h"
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
        pv::Vec2 text = label->preferredSize() * e.scale;
        EXPECT_LE(text.x, e.screen.width + 0.5f) << path << ": \"" << label->text() << "\" is wider than its box";
        EXPECT_LE(text.y, e.screen.height + 0.5f) << path << ": \"" << label->text() << "\" is taller than its box";
      }
    }
  }
  EXPECT_GT(parts, 0);
}

TEST(WindowLayout, WindowsAndTheHudFitPhoneScreensOfEveryShape) {
  GameHarness game;
  ASSERT_TRUE(game.Boot());
  auto& content = game.engine().GetSubsystem<pv::assets::Content>();
  auto& factory = game.Resolve<WindowViewsFactory>("Ui");
  auto& canvases = pv::canvas::CanvasSystem::Of(game.engine());
  auto views = content.LoadSettings<WindowsViewContainer>("settings/WindowsViewContainer.json")->appViews;
  // 16:9, 19.5:9 and 20:9 phones.
  for (glm::ivec2 size : {glm::ivec2(540, 960), glm::ivec2(540, 1170), glm::ivec2(540, 1200)}) {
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

}  // namespace
}  // namespace palvex::testing
