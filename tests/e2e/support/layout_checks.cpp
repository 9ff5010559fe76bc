/*
 * Measures what the canvases are about to draw and reports misfits as non-fatal expectations, so
 * one call can name several bad parts. Each canvas's element list is filtered by root, cut by its
 * clip, then compared with the screen and, for labels, with the text's own laid-out size.
 */
#include "e2e/support/layout_checks.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/canvas/canvas.h"
#include "platform/canvas/text_label.h"
#include "platform/engine/transform.h"

namespace palvex::testing {
namespace {

using pv::canvas::Rect;

// The root counts as below itself.
bool IsBelow(const pv::SceneObject& object, const pv::SceneObject* root) {
  if (!root) return true;
  for (const pv::Transform* t = &object.transform(); t; t = t->parent()) {
    if (&t->sceneObject() == root) return true;
  }
  return false;
}

std::string PathOf(const pv::SceneObject& object) {
  std::string path = object.name();
  // Stops at the nearest ancestor carrying a Canvas and leaves its name out.
  for (const pv::Transform* t = object.transform().parent(); t && !t->sceneObject().GetComponent<pv::canvas::Canvas>();
       t = t->parent()) {
    path = t->sceneObject().name() + "/" + path;
  }
  return path;
}

}  // namespace

void ExpectFits(pv::canvas::CanvasSystem& canvases, const pv::SceneObject* root) {
  // Callers change texts, active flags or the screen size and check without running a frame, so
  // the layout is brought up to date here.
  canvases.RefreshAll();
  Rect screen{0, 0, canvases.screenSize().x, canvases.screenSize().y};
  int parts = 0;
  for (pv::canvas::Canvas* canvas : canvases.canvases()) {
    for (const pv::canvas::Canvas::Element& e : canvas->elements()) {
      if (!IsBelow(e.graphic->sceneObject(), root)) continue;
      // What a clip above lets through (a pager's other pages show nothing).
      Rect shown = e.clip ? e.screen.Intersect(*e.clip) : e.screen;
      if (shown.width <= 0 || shown.height <= 0) continue;
      ++parts;
      std::string path = PathOf(e.graphic->sceneObject());
      Rect on = shown.Intersect(screen);
      // A part 200 wide starting at x = -10 keeps 190 on screen, under the 199.5 needed, and
      // fails; half a pixel is left for rounding.
      EXPECT_TRUE(on.width >= shown.width - 0.5f && on.height >= shown.height - 0.5f) << path << " leaves the screen";
      if (auto* label = dynamic_cast<pv::canvas::TextLabel*>(e.graphic)) {
        // Uses the whole box, not the clipped part.
        const auto& layout = label->LayoutIn({e.screen.width, e.screen.height}, e.scale.y);
        EXPECT_LE(layout.size.x, e.screen.width + 0.5f) << path << ": \"" << label->text() << "\" is wider than its box";
        EXPECT_LE(layout.size.y, e.screen.height + 0.5f) << path << ": \"" << label->text() << "\" is taller than its box";
      }
    }
  }
  // Guards against a hidden or wrong root, where the loops would check nothing and pass.
  EXPECT_GT(parts, 0);
}

}  // namespace palvex::testing
