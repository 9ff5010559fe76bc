/*
 * Places rectangles in small trees on a 540 x 960 screen and compares where they land with numbers
 * worked out by hand. Anchors pick a span of the parent, sizeDelta is added to that span, and the
 * pivot is the point of the rectangle that position moves. Some tests change the scale, the screen
 * size or the reference size once a rectangle exists, and the next read of screenRect() has to
 * reflect it.
 */
#include "platform/canvas/rect_transform.h"

#include <gtest/gtest.h>

#include "canvas_fixture.h"
#include "platform/render/render_system.h"

namespace pv::canvas {
namespace {

using testing::CanvasTest;

void ExpectRect(const Rect& actual, const Rect& expected) {
  EXPECT_FLOAT_EQ(actual.x, expected.x);
  EXPECT_FLOAT_EQ(actual.y, expected.y);
  EXPECT_FLOAT_EQ(actual.width, expected.width);
  EXPECT_FLOAT_EQ(actual.height, expected.height);
}

TEST_F(CanvasTest, AnchorsPivotsAndOffsetsPlaceTheRectangleInItsParent) {
  // A 400 x 200 parent whose bottom-left corner is at (100, 300) of the 540 x 960 screen.
  SceneObject& parent = Box("Parent", root, {100, 300}, {400, 200});
  struct Case {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
    Rect screen;
  };
  // In the third case the anchors meet the parent's top-right corner (500, 500), position moves
  // the pivot to (490, 495), and a top-right pivot puts the 50 x 20 box at (440, 475). The fifth
  // spans the parent, so its size is 400 - 20 by 200 - 40.
  const Case cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 20}, {275, 390, 50, 20}},
      {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {50, 20}, {100, 300, 50, 20}},
      {"top-right, pivot top-right", {1, 1}, {1, 1}, {1, 1}, {-10, -5}, {50, 20}, {440, 475, 50, 20}},
      {"offset from centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {30, -40}, {50, 20}, {330, 340, 50, 20}},
      {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {110, 320, 380, 160}},
      {"stretched across, fixed height at top", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 30}, {100, 470, 400, 30}},
      {"lower half", {0, 0}, {1, 0.5f}, {0.5f, 0.5f}, {5, 0}, {0, 0}, {105, 300, 400, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SceneObject& child = Element(c.what, parent, c.anchorMin, c.anchorMax, c.pivot, c.position, c.sizeDelta);
    ExpectRect(RectOf(child).screenRect(), c.screen);
  }
}

TEST_F(CanvasTest, LocalScaleScalesAroundThePivotAndDownTheTree) {
  SceneObject& parent = Box("Parent", root, {100, 100}, {200, 100});
  parent.transform().SetLocalScale({2, 2, 1});
  SceneObject& child = Element("Child", parent, {0, 0}, {0, 0}, {0, 0}, {10, 10}, {20, 20});
  ExpectRect(RectOf(parent).screenRect(), {100, 100, 400, 200});
  // The parent doubles both offset and size: 100 + 10 * 2 = 120, and 20 * 2 = 40.
  ExpectRect(RectOf(child).screenRect(), {120, 120, 40, 40});
  EXPECT_EQ(RectOf(child).localPosition(), Vec2(10, 10));  // the parent's pivot is its bottom-left
}

TEST_F(CanvasTest, RectanglesFollowTheScreenSizeAndTheReferenceSize) {
  SceneObject& panel = Element("Panel", root, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40});
  ExpectRect(RectOf(panel).screenRect(), {20, 20, 500, 920});
  render::RenderSystem::Get(t.engine()).SetScreenSize({1080, 1920}, 1);
  ExpectRect(RectOf(panel).screenRect(), {20, 20, 1040, 1880});

  // Authored for 540 x 960: on a screen twice as large every unit is two pixels.
  canvas.referenceSize = {540, 960};
  EXPECT_FLOAT_EQ(canvas.scaleFactor(), 2);
  // The margins of 20 units become 40 pixels, while size() stays in canvas units: 540 - 40 = 500.
  ExpectRect(RectOf(panel).screenRect(), {40, 40, 1000, 1840});
  EXPECT_EQ(RectOf(panel).size(), Vec2(500, 920));
  // A wider screen matched on height scales by the height alone.
  render::RenderSystem::Get(t.engine()).SetScreenSize({1080, 960}, 1);
  canvas.matchHeight = 1;
  // Width would give 1080 / 540 = 2, height gives 960 / 960 = 1.
  EXPECT_FLOAT_EQ(canvas.scaleFactor(), 1);
}

TEST_F(CanvasTest, SizeWithCurrentAnchorsAndSafeArea) {
  SceneObject& bar = Element("Bar", root, {0.25f, 0}, {0.75f, 0}, {0.5f, 0}, {0, 0}, {0, 10});
  RectOf(bar).SetSizeWithCurrentAnchors(0, 300);
  EXPECT_FLOAT_EQ(RectOf(bar).size().x, 300);
  // The anchors already span half of 540, so sizeDelta holds the remaining 300 - 270 = 30.
  EXPECT_FLOAT_EQ(RectOf(bar).sizeDelta().x, 30);
  EXPECT_EQ(system.safeArea(), (Rect{0, 0, 540, 960}));  // desktop: the whole window
}

}  // namespace
}  // namespace pv::canvas
