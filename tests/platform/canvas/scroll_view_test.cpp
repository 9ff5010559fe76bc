/*
 * Drives a 300 x 300 scroll view with simulated presses, moves and releases, and reads the result
 * from the anchored position of its content. The fixture hangs content 1000 high from the top of
 * the view, which leaves 700 of vertical travel: position 0 shows the top, and larger values move
 * the content up. Time passes through the engine, so springing back and coasting need frames to
 * run after the release.
 */
#include "platform/canvas/scroll_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "canvas_fixture.h"
#include "platform/canvas/button.h"
#include "platform/canvas/image.h"
#include "platform/canvas/rect_clip.h"

namespace pv::canvas {
namespace {

using testing::CanvasTest;

class ScrollViewTest : public CanvasTest {
 protected:
  // The initialisers run in the order the members are declared, and content needs view as its
  // parent, so view has to stay declared before it.
  ScrollViewTest()
      : view(Box("Scroll", root, {0, 0}, {300, 300})),
        content(Element("Content", view, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 1000})),
        scroll(view.AddComponent<ScrollView>()) {
    view.AddComponent<Image>();
    view.AddComponent<RectClip>();
    scroll.content = HandleOf(RectOf(content));
    scroll.horizontal = false;
    for (auto* e : {&scroll.dragBegan, &scroll.dragMoved, &scroll.dragEnded}) {
      e->Subscribe([this, e](PointerEvent& ev) {
        const char* name = e == &scroll.dragBegan ? "began" : e == &scroll.dragMoved ? "moved" : "ended";
        events.push_back(std::string(name) + " " + std::to_string(int(ev.position.y)));
      });
    }
  }
  float Position() const { return RectOf(content).anchoredPosition().y; }

  SceneObject& view;
  SceneObject& content;
  ScrollView& scroll;
  std::vector<std::string> events;
};

TEST_F(ScrollViewTest, DraggingMovesTheContentAndRaisesTheDragEvents) {
  Press({150, 100});
  MoveTo({150, 130});
  MoveTo({150, 200});
  EXPECT_FLOAT_EQ(Position(), 100);  // content follows the finger one to one inside its bounds
  // Normalised y is 1 at the top and falls as the content moves up: 1 - 100 / 700 is about 0.857.
  EXPECT_NEAR(scroll.normalizedPosition().y, 1 - 100.f / 700, 1e-4);
  Release({150, 200});
  // The first move both begins the drag and counts as a movement, so 130 appears twice.
  EXPECT_EQ(events, (std::vector<std::string>{"began 130", "moved 130", "moved 200", "ended 200"}));
}

TEST_F(ScrollViewTest, PastTheEndTheContentStretchesAndSpringsBack) {
  Press({150, 200});
  MoveTo({150, 50});  // pulls the top of the content down past the top of the view by 150
  float stretched = Position();
  EXPECT_LT(stretched, 0);
  EXPECT_GT(stretched, -150);  // less than the finger moved
  Release({150, 50});
  t.Seconds(1);
  EXPECT_NEAR(Position(), 0, 0.5);

  scroll.elastic = false;
  Press({150, 200});
  MoveTo({150, 50});
  EXPECT_FLOAT_EQ(Position(), 0);  // a hard stop
  Release({150, 50});
}

TEST_F(ScrollViewTest, ADragThatBeginsOnAButtonScrollsAndGivesNoClick) {
  SceneObject& item = Element("Item", content, {0, 1}, {0, 1}, {0, 1}, {0, -50}, {300, 100});  // y 150..250
  item.AddComponent<Image>();
  Button& button = item.AddComponent<Button>();
  int clicks = 0;
  button.clicked.Subscribe([&] { ++clicks; });
  Press({150, 200});
  MoveTo({150, 240});
  EXPECT_FALSE(button.isPressed());  // the drag took the press away
  EXPECT_FLOAT_EQ(Position(), 40);
  // With inertia the content could coast on after the release, and the item would not be where the
  // tap below expects it.
  scroll.inertia = false;
  Release({150, 240});
  EXPECT_EQ(clicks, 0);
  // The item now covers 190..290, so 280 hits it, though it lay above the item's first place.
  Tap({150, 280});  // the item moved up by 40 with the content
  EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollViewTest, ContentOutsideTheViewportIsNeitherDrawnNorHit) {
  SceneObject& item = Element("Item", content, {0, 1}, {0, 1}, {0, 1}, {0, -50}, {300, 100});  // y 150..250
  item.AddComponent<Image>();
  int clicks = 0;
  item.AddComponent<Button>().clicked.Subscribe([&] { ++clicks; });
  scroll.SetNormalizedPosition({0, 1 - 200.f / 700});  // content up by 200: the item at 350..450
  EXPECT_FLOAT_EQ(Position(), 200);
  // 400 is inside the moved item but above the view's top edge at 300, so the clip must stop the
  // hit.
  Tap({150, 400});
  EXPECT_EQ(clicks, 0);
  const DrawList& list = system.BuildDrawList();
  ASSERT_EQ(list.batches().size(), 2u);  // the view, then its clipped content
  EXPECT_FALSE(list.batches()[0].clip);
  EXPECT_EQ(list.batches()[1].clip, (Rect{0, 0, 300, 300}));
}

TEST_F(ScrollViewTest, AReleasedFlingCoastsAndStops) {
  Press({150, 20});
  for (int y = 40; y <= 120; y += 20) MoveTo({150, float(y)});
  Release({150, 120});
  float atRelease = Position();
  t.Frames(5);
  EXPECT_GT(Position(), atRelease);
  t.Seconds(5);
  // Velocity has to reach exactly zero, not just become small, for the coast to count as over.
  EXPECT_EQ(scroll.velocity(), Vec2(0, 0));
}

}  // namespace
}  // namespace pv::canvas
