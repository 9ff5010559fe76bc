// Wrapping and best fit of text labels: what LayoutIn sets is what the canvas draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "canvas_fixture.h"
#include "platform/canvas/text_label.h"

namespace pv::canvas {
namespace {

using testing::CanvasTest;

// Too long for one line in the boxes used below at the default size, so the layout has to wrap,
// shrink or overflow.
constexpr const char* kCaption = "Tap another pallet to put the box there";

class TextFitTest : public CanvasTest {
 protected:
  // The size is in canvas units, while LayoutIn takes its box in pixels together with the scale
  // between them.
  TextLabel& Label(Vec2 size, const char* text, float fontSize = 40) {
    TextLabel& label = Box("Label", root, {0, 0}, size).AddComponent<TextLabel>();
    label.SetText(text);
    label.fontSize = fontSize;
    return label;
  }
  // The horizontal extent of everything drawn, in pixels.
  std::pair<float, float> DrawnSpan() {
    const DrawList& list = system.BuildDrawList();
    float left = 1e9f, right = -1e9f;
    for (const CanvasVertex& v : list.vertices()) left = std::min(left, v.position.x), right = std::max(right, v.position.x);
    return {left, right};
  }
};

TEST_F(TextFitTest, WrappingBreaksAtSpacesWithinTheWidthAndKeepsALongWordWhole) {
  TextLabel& label = Label({300, 400}, kCaption);
  label.wrap = true;
  const TextLabel::Layout& layout = label.LayoutIn({300, 400}, 1);
  ASSERT_GT(layout.lines.size(), 2u);
  // Joining the lines with single spaces must give the caption back, which shows that each break
  // replaced exactly one space.
  std::string joined;
  for (const std::string& line : layout.lines) {
    EXPECT_LE(system.fonts().Default()->Measure(line, 40).x, 300) << line;
    joined += (joined.empty() ? "" : " ") + line;
  }
  EXPECT_EQ(joined, kCaption) << "every word kept, in order";
  EXPECT_TRUE(layout.fits);
  auto [left, right] = DrawnSpan();
  EXPECT_GE(left, 0);
  EXPECT_LE(right, 300) << "drawn as laid out";

  // Just too narrow for one line: two lines of about the same width, not one word left alone.
  const char* shortCaption = "Tap a pallet to lift its top box";
  float oneLine = system.fonts().Default()->Measure(shortCaption, 40).x;
  label.SetText(shortCaption);
  // Four pixels short of the full line. Filling the first line as far as possible would leave it
  // almost as wide as the box; the bound of 0.7 below only holds if the words are shared out more
  // evenly.
  const TextLabel::Layout& balanced = label.LayoutIn({oneLine - 4, 400}, 1);
  ASSERT_EQ(balanced.lines.size(), 2u);
  EXPECT_NE(balanced.lines[1].find(' '), std::string::npos) << balanced.lines[0] << " / " << balanced.lines[1];
  EXPECT_LT(balanced.size.x, oneLine * 0.7f);

  label.SetText("Unbreakablewordwiderthanthebox ok\n\nend");
  const TextLabel::Layout& lines = label.LayoutIn({300, 400}, 1);
  // The long word overflows on a line of its own instead of being cut, and the blank line between
  // the two breaks is kept. The overflow is why fits is false.
  EXPECT_EQ(lines.lines, (std::vector<std::string>{"Unbreakablewordwiderthanthebox", "ok", "", "end"}));
  EXPECT_FALSE(lines.fits);
}

TEST_F(TextFitTest, BestFitShrinksUntilTheTextFitsItsBoxOnEveryAxis) {
  struct Case {
    const char* name;
    Vec2 box;
    bool wrap;
    float scale;
  };
  for (Case c : {Case{"one line, too wide", {400, 60}, false, 1}, Case{"wrapped, too tall", {400, 100}, true, 1},
                 Case{"on a screen twice as dense", {800, 200}, true, 2}}) {
    SCOPED_TRACE(c.name);
    // Dividing by the scale gives the box in canvas units: 800 x 200 at scale 2 is the same 400 x
    // 100 label as in the case before it.
    TextLabel& label = Label({c.box.x / c.scale, c.box.y / c.scale}, kCaption);
    label.wrap = c.wrap;
    label.bestFit = true;
    label.minFontSize = 10;
    const TextLabel::Layout& layout = label.LayoutIn(c.box, c.scale);
    EXPECT_TRUE(layout.fits);
    EXPECT_LE(layout.size.x, c.box.x + 0.5f);
    EXPECT_LE(layout.size.y, c.box.y + 0.5f);
    // Font sizes grow with the scale: at scale 2 the result must lie below 80 pixels and not under
    // 20.
    EXPECT_LT(layout.pixelSize, int(40 * c.scale));
    EXPECT_GE(layout.pixelSize, int(10 * c.scale));
    if (c.wrap) {
      EXPECT_GE(layout.lines.size(), 2u);
    }
    // As large as fits: a pixel more would not.
    TextLabel& bigger = Label({c.box.x / c.scale, c.box.y / c.scale}, kCaption, (float(layout.pixelSize) + 1) / c.scale);
    // Best fit stays off here, so the size is used as given: one pixel above the size found,
    // divided by the scale that LayoutIn multiplies back in.
    bigger.wrap = c.wrap;
    EXPECT_FALSE(bigger.LayoutIn(c.box, c.scale).fits);
  }
}

TEST_F(TextFitTest, TextThatFitsKeepsItsSizeAndTheSmallestSizeIsAFloor) {
  TextLabel& fits = Label({400, 100}, "Lift the next box");
  fits.bestFit = true;
  EXPECT_EQ(fits.LayoutIn({400, 100}, 1).pixelSize, 40);

  TextLabel& floor = Label({100, 30}, kCaption);
  floor.bestFit = true;
  // The caption would need less than 30 to fit this box, so shrinking stops at the floor and the
  // layout reports that it does not fit.
  floor.minFontSize = 30;
  const TextLabel::Layout& layout = floor.LayoutIn({100, 30}, 1);
  EXPECT_EQ(layout.pixelSize, 30);
  EXPECT_FALSE(layout.fits) << "drawn at the smallest size, still too wide";

  TextLabel& plain = Label({100, 30}, kCaption);
  EXPECT_EQ(plain.LayoutIn({100, 30}, 1).lines.size(), 1u) << "without wrap nor best fit, as written";
  EXPECT_EQ(plain.LayoutIn({100, 30}, 1).pixelSize, 40);
}

}  // namespace
}  // namespace pv::canvas
