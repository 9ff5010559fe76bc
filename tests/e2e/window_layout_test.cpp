// The windows' layout as a player sees it on the 540 x 960 screen: every view of the window
// system, with all its parts shown at once, keeps each label's text inside the label's box (text
// is not clipped, so a longer line spills over the panel) and every part on the screen.
#include <gtest/gtest.h>

#include <string>

#include "e2e/support/game_harness.h"
#include "platform/assets/content.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/canvas_system.h"
#include "platform/canvas/text_label.h"
#include "ui/windows/window_views_factory.h"
#include "ui/windows/windows_view_container.h"

namespace palvex::testing {
namespace {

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

TEST(WindowLayout, EveryViewsLabelsFitTheirBoxesAndEveryPartIsOnTheScreen) {
  GameHarness game;
  ASSERT_TRUE(game.Boot());
  auto& content = game.engine().GetSubsystem<pv::assets::Content>();
  auto& factory = game.Resolve<WindowViewsFactory>("Ui");
  auto& canvases = pv::canvas::CanvasSystem::Of(game.engine());
  pv::canvas::Rect screen{0, 0, canvases.screenSize().x, canvases.screenSize().y};
  for (const auto& view : content.LoadSettings<WindowsViewContainer>("settings/WindowsViewContainer.json")->appViews) {
    SCOPED_TRACE(view->assetPath());
    BaseWindowView* created = factory.CreateView(WindowsViewContainer::ViewTypeOf(*view));
    ASSERT_NE(created, nullptr);
    pv::SceneObject& root = created->sceneObject();
    ShowAll(root);
    canvases.RefreshAll();
    int parts = 0;
    for (pv::canvas::Canvas* canvas : canvases.canvases()) {
      for (const pv::canvas::Canvas::Element& e : canvas->elements()) {
        if (!IsBelow(e.graphic->sceneObject(), root)) continue;
        ++parts;
        std::string path = PathOf(e.graphic->sceneObject());
        pv::canvas::Rect on = e.screen.Intersect(screen);
        EXPECT_TRUE(on.width >= e.screen.width - 0.5f && on.height >= e.screen.height - 0.5f) << path << " leaves the screen";
        if (auto* label = dynamic_cast<pv::canvas::TextLabel*>(e.graphic)) {
          pv::Vec2 text = label->preferredSize() * e.scale;
          EXPECT_LE(text.x, e.screen.width + 0.5f) << path << ": \"" << label->text() << "\" is wider than its box";
          EXPECT_LE(text.y, e.screen.height + 0.5f) << path << ": \"" << label->text() << "\" is taller than its box";
        }
      }
    }
    EXPECT_GT(parts, 0);
    game.engine().DestroyImmediate(root);
  }
}

}  // namespace
}  // namespace palvex::testing
