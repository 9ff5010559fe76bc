/*
 * Tests the rectangles that layout groups and size fitters give to elements. Each test sets up a
 * small tree, calls RebuildLayoutImmediate so that no frame has to pass, and compares the result.
 * Rectangles are measured from the bottom-left of the screen, so a column that is filled from the
 * top has falling y values.
 */
#include "platform/canvas/layout.h"

#include <gtest/gtest.h>

#include "canvas_fixture.h"
#include "platform/canvas/text_label.h"

namespace pv::canvas {
namespace {

using testing::CanvasTest;

// Sets sizes apart from the rectangle. The tests make these boxes 1 by 1, so a height such as 30
// can only have come from the hint.
SceneObject& Hinted(SceneObject& o, float preferredWidth, float preferredHeight, float flexibleWidth = -1) {
  auto& hint = o.AddComponent<LayoutSizeHint>();
  hint.preferredWidth = preferredWidth;
  hint.preferredHeight = preferredHeight;
  hint.flexibleWidth = flexibleWidth;
  return o;
}

TEST_F(CanvasTest, AColumnStacksItsChildrenFromTheTop) {
  SceneObject& column = Box("Column", root, {0, 0}, {200, 400});
  LayoutGroup& group = column.AddComponent<LayoutGroup>();
  // The first two values are the sides and the third is the top.
  group.padding = {10, 10, 20, 0};
  group.spacing = 5;
  group.controlChildWidth = group.controlChildHeight = true;
  group.expandChildHeight = false;
  SceneObject& a = Hinted(Box("A", column, {0, 0}, {1, 1}), 50, 30);
  SceneObject& b = Hinted(Box("B", column, {0, 0}, {1, 1}), 80, 60);
  SceneObject& skipped = Hinted(Box("Skipped", column, {0, 0}, {1, 1}), 80, 60);
  skipped.SetActive(false);
  RebuildLayoutImmediate(RectOf(column));
  // From the top: 400 less 20 of padding less the height of 30 gives y 350. The width is 200 less
  // 10 on each side.
  EXPECT_EQ(RectOf(a).screenRect(), (Rect{10, 350, 180, 30}));  // widths fill the padded column
  // Below A come 5 of spacing and the height of 60: 350 - 5 - 60 = 285.
  EXPECT_EQ(RectOf(b).screenRect(), (Rect{10, 285, 180, 60}));
  // The width is that of the widest child, 80, plus 20 of padding. The inactive child adds neither
  // its size nor any spacing.
  EXPECT_EQ(RectOf(column).measured().preferred, Vec2(100, 20 + 30 + 5 + 60));

  // Reversed, centred and not sizing the children.
  group.reversed = true;
  group.controlChildWidth = group.controlChildHeight = false;
  group.childAlignment = Alignment::Top;
  RebuildLayoutImmediate(RectOf(column));
  // B is now first: 400 - 20 - 60 = 320, and A follows at 320 - 5 - 30 = 285. The group no longer
  // sets sizes, so both keep those of the first pass.
  EXPECT_EQ(RectOf(b).screenRect(), (Rect{10, 320, 180, 60}));
  EXPECT_EQ(RectOf(a).screenRect(), (Rect{10, 285, 180, 30}));
}

TEST_F(CanvasTest, ARowSharesLeftoverSpaceByFlexibility) {
  SceneObject& row = Box("Row", root, {0, 0}, {300, 50});
  LayoutGroup& group = row.AddComponent<LayoutGroup>();
  group.direction = LayoutDirection::Horizontal;
  group.controlChildWidth = group.controlChildHeight = true;
  group.expandChildWidth = false;
  SceneObject& fixed = Hinted(Box("Fixed", row, {0, 0}, {1, 1}), 100, 20);
  SceneObject& grows = Hinted(Box("Grows", row, {0, 0}, {1, 1}), 50, 20, 1);
  RebuildLayoutImmediate(RectOf(row));
  EXPECT_EQ(RectOf(fixed).screenRect(), (Rect{0, 0, 100, 50}));  // expandChildHeight: full height
  // The preferred widths of 100 and 50 leave 150 of the 300. Only this child is flexible, so it
  // takes all of that and becomes 200 wide.
  EXPECT_EQ(RectOf(grows).screenRect(), (Rect{100, 0, 200, 50}));
}

TEST_F(CanvasTest, AFitterSizesALabelToItsTextInTheSameFrame) {
  // Starts at 10 by 10, so a larger size must come from the fitter. Anchor and pivot are both at
  // the middle of the top edge, which lets the label grow equally to both sides.
  SceneObject& o = Element("Level", root, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -20}, {10, 10});
  TextLabel& label = o.AddComponent<TextLabel>();
  label.fontSize = 40;
  auto& fitter = o.AddComponent<SizeFitter>();
  fitter.horizontal = fitter.vertical = SizeFitter::Fit::Preferred;
  label.SetText("LEVEL 1");
  RebuildLayoutImmediate(RectOf(o));
  float narrow = RectOf(o).size().x;
  EXPECT_GT(narrow, 100);
  EXPECT_GT(RectOf(o).size().y, 40);
  label.SetText("LEVEL 1000");
  RebuildLayoutImmediate(RectOf(o));
  EXPECT_GT(RectOf(o).size().x, narrow + 40);
  // Half of the canvas width of 540.
  EXPECT_FLOAT_EQ(RectOf(o).screenRect().center().x, 270);  // still centred on its anchor
}

}  // namespace
}  // namespace pv::canvas
