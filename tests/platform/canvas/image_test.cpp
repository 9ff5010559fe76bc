/*
 * Tests images through the triangles they add to the draw list, without drawing any pixels. Area
 * and Bounds reduce a list to numbers that can be compared with the expected part of the
 * rectangle. Each change to an image is followed by a new BuildDrawList, which picks up its
 * current fields. The last test lets engine time pass to follow a tween.
 */
#include "platform/canvas/image.h"

#include <gtest/gtest.h>

#include <cmath>

#include "canvas_fixture.h"
#include "platform/canvas/canvas_tweens.h"
#include "platform/canvas/canvas_group.h"

namespace pv::canvas {
namespace {

using testing::CanvasTest;

// Takes every three vertices as one triangle and adds half the size of the cross product of two
// edges. The absolute value makes the winding irrelevant. Overlapping triangles count twice, so a
// fill that covers a spot twice comes out too large.
float Area(const DrawList& list) {
  float area = 0;
  const auto& v = list.vertices();
  for (size_t i = 0; i + 2 < v.size(); i += 3) {
    Vec2 a = v[i + 1].position - v[i].position, b = v[i + 2].position - v[i].position;
    area += std::fabs(a.x * b.y - a.y * b.x) * 0.5f;
  }
  return area;
}

// The bounding box of what the list draws.
Rect Bounds(const DrawList& list) {
  // The corners start the wrong way round, so the first vertex replaces both. An empty list would
  // leave them like that, so callers need at least one vertex.
  Vec2 lo(1e9f), hi(-1e9f);
  for (auto& v : list.vertices()) lo = glm::min(lo, v.position), hi = glm::max(hi, v.position);
  return RectFromMinMax(lo, hi);
}

TEST_F(CanvasTest, FilledImagesCoverTheirFillAmountOfTheRectangle) {
  using Fill = Image::Fill;
  using Start = Image::FillStart;
  struct Case {
    Fill fill;
    Start start;
    bool clockwise;
  };
  const Case cases[] = {{Fill::Horizontal, Start::Left, true},  {Fill::Horizontal, Start::Right, true},
                        {Fill::Vertical, Start::Bottom, true},  {Fill::Vertical, Start::Top, true},
                        {Fill::Radial, Start::Bottom, true},    {Fill::Radial, Start::Top, false},
                        {Fill::Radial, Start::Left, true},      {Fill::Radial, Start::Right, false}};
  // Takes in both ends, where nothing and the whole rectangle are drawn, and amounts on either
  // side of a half.
  const float amounts[] = {0, 0.1f, 0.25f, 0.5f, 0.6f, 0.99f, 1};
  SceneObject& o = Box("Bar", root, {100, 200}, {200, 100});
  Image& image = o.AddComponent<Image>();
  for (const Case& c : cases) {
    for (float amount : amounts) {
      SCOPED_TRACE(::testing::Message() << "fill " << int(c.fill) << " start " << int(c.start) << " amount " << amount);
      image.fill = c.fill;
      image.fillStart = c.start;
      image.clockwise = c.clockwise;
      image.SetFillAmount(amount);
      const DrawList& list = system.BuildDrawList();
      // Radial fills too must cover the exact share of the area, which equal angles would not give
      // in a box that is not square. A tenth of a turn from the bottom, 36 degrees, would cover
      // only about 908 here instead of 2000.
      EXPECT_NEAR(Area(list), amount * 200 * 100, 1);
    }
  }
}

TEST_F(CanvasTest, FillsStartWhereAsked) {
  SceneObject& o = Box("Bar", root, {0, 0}, {200, 100});
  Image& image = o.AddComponent<Image>();
  image.SetFillAmount(0.25f);
  image.fill = Image::Fill::Horizontal;
  image.fillStart = Image::FillStart::Right;
  // A quarter of the width is 50, so a fill from the right begins at x 150.
  EXPECT_EQ(Bounds(system.BuildDrawList()), (Rect{150, 0, 50, 100}));
  image.fill = Image::Fill::Vertical;
  image.fillStart = Image::FillStart::Top;
  // A quarter of the height is 25, so a fill from the top begins at y 75.
  EXPECT_EQ(Bounds(system.BuildDrawList()), (Rect{0, 75, 200, 25}));
  // A quarter of a clockwise sweep from the bottom is the bottom-left quarter (y up).
  image.fill = Image::Fill::Radial;
  image.fillStart = Image::FillStart::Bottom;
  EXPECT_EQ(Bounds(system.BuildDrawList()), (Rect{0, 0, 100, 50}));
  image.clockwise = false;
  // The other direction gives the mirror image, the bottom-right quarter.
  EXPECT_EQ(Bounds(system.BuildDrawList()), (Rect{100, 0, 100, 50}));

  // Amounts outside 0 to 1 are clamped when set. At 0 the image adds no vertices at all, rather
  // than triangles without area.
  image.SetFillAmount(1.5f);
  EXPECT_EQ(image.fillAmount(), 1);
  image.SetFillAmount(-1);
  EXPECT_EQ(image.fillAmount(), 0);
  EXPECT_TRUE(system.BuildDrawList().vertices().empty());
}

TEST_F(CanvasTest, TheDrawListTintsByColourAndGroupAlpha) {
  SceneObject& o = Box("Image", root, {0, 0}, {10, 10});
  Image& image = o.AddComponent<Image>();
  image.color = {1, 0.5f, 0, 0.8f};
  // The group is on the canvas object and reaches the image below it.
  root.AddComponent<CanvasGroup>().alpha = 0.5f;
  const DrawList& list = system.BuildDrawList();
  ASSERT_EQ(list.batches().size(), 1u);
  // Solid colour samples the white spot of the glyph atlas, so it batches with text.
  EXPECT_EQ(list.batches()[0].texture, system.glyphs().solid().texture);
  EXPECT_EQ(list.vertices()[0].uv, system.glyphs().solid().uv);
  // The group changes only the alpha: 0.8 times 0.5 is 0.4.
  EXPECT_EQ(list.vertices()[0].color, (Color{1, 0.5f, 0, 0.4f}));
}

TEST_F(CanvasTest, AFillAmountTweenRunsDownAndStopsWithItsImage) {
  SceneObject& o = Box("Timer", root, {0, 0}, {10, 10});
  Image& image = o.AddComponent<Image>();
  bool done = false;
  // Runs from the full image down to 0 in one second. Being linear it is near a half after 0.5
  // seconds, and the tolerance allows for the length of a frame.
  FillAmount(image, 0, 1).Eased(tween::Ease::Linear).WhenComplete([&] { done = true; });
  t.Seconds(0.5);
  EXPECT_NEAR(image.fillAmount(), 0.5f, 0.05f);
  // Brings the total to 1.1 seconds, just past the end.
  t.Seconds(0.6);
  EXPECT_TRUE(done);
  EXPECT_EQ(image.fillAmount(), 0);

  FillAmount(image, 1, 1);
  t->DestroyImmediate(o);
  t.Seconds(1.1);  // nothing left to write to: the tween ends silently
}

}  // namespace
}  // namespace pv::canvas
