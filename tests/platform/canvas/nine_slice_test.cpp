#include "platform/canvas/nine_slice.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "canvas_fixture.h"
#include "platform/canvas/image.h"

namespace pv::canvas {
namespace {

using testing::CanvasTest;
using Lines = std::array<float, 4>;

void ExpectLines(const Lines& actual, const Lines& expected, const char* what) {
  for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-5f) << what << " line " << i;
}

TEST(SliceRectTest, CornersKeepTheirSizeAndShrinkTogetherWhenTheRectIsTooSmall) {
  // A 40 x 20 sprite filling the texture, borders 10 left, 4 bottom, 6 right, 8 top.
  const SpriteBorder border{10, 4, 6, 8};
  struct Case {
    const char* what;
    Rect screen;
    Vec2 scale;
    Lines x, y;
  };
  const Case cases[] = {
      {"stretched", {100, 50, 200, 100}, {1, 1}, {100, 110, 294, 300}, {50, 54, 142, 150}},
      {"scaled corners", {0, 0, 200, 100}, {2, 3}, {0, 20, 188, 200}, {0, 12, 76, 100}},
      // Borders of 16 across 8 pixels: halved on both axes, so corners keep their shape.
      {"too narrow", {0, 0, 8, 100}, {1, 1}, {0, 5, 5, 8}, {0, 2, 96, 100}},
      {"too low", {0, 0, 100, 6}, {1, 1}, {0, 5, 97, 100}, {0, 2, 2, 6}},
      {"empty", {10, 10, 0, 0}, {1, 1}, {10, 10, 10, 10}, {10, 10, 10, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SliceGrid grid = SliceRect(c.screen, {0, 0, 1, 1}, {40, 20}, border, c.scale);
    ExpectLines(grid.x, c.x, "x");
    ExpectLines(grid.y, c.y, "y");
    // The texture is cut at the borders whatever the screen does.
    ExpectLines(grid.u, {0, 0.25f, 0.85f, 1}, "u");
    ExpectLines(grid.v, {0, 0.2f, 0.6f, 1}, "v");
  }
}

TEST(SliceRectTest, TextureCutsFallInsideTheSpritesRegionOfItsAtlas) {
  SliceGrid grid = SliceRect({0, 0, 100, 100}, {0.5f, 0.25f, 0.25f, 0.5f}, {16, 32}, {4, 8, 4, 8}, {1, 1});
  ExpectLines(grid.u, {0.5f, 0.5625f, 0.6875f, 0.75f}, "u");
  ExpectLines(grid.v, {0.25f, 0.375f, 0.625f, 0.75f}, "v");
}

// A 32 x 32 sprite filling one atlas picture.
std::shared_ptr<const Sprite> Rounded(SpriteBorder border) {
  static const auto texture = std::make_shared<Texture>(32, 32, std::vector<std::uint8_t>(32 * 32 * 4, 255), "rounded");
  return std::make_shared<const Sprite>(Sprite{"ui/rounded", texture, {0, 0, 1, 1}, {32, 32}, false, border});
}

TEST_F(CanvasTest, SlicedImagesDrawNineQuadsInOneBatchWithCornersAtTheirCanvasSize) {
  canvas.referenceSize = {1080, 1920};  // twice the headless screen: half a pixel per canvas unit
  auto sliced = [&](const char* name, Vec2 at, Vec2 size) -> Image& {
    Image& image = Box(name, root, at, size).AddComponent<Image>();
    image.sprite = Rounded({12, 12, 12, 12});
    image.type = Image::Type::Sliced;
    image.cornerScale = 2;  // a border pixel is two canvas units: one screen pixel at half scale
    return image;
  };
  Image& image = sliced("Panel", {100, 100}, {400, 300});
  Image& second = sliced("Button", {100, 500}, {400, 60});
  const DrawList& list = system.BuildDrawList();
  ASSERT_EQ(list.batches().size(), 1u);
  ASSERT_EQ(list.vertices().size(), 2u * 9 * 6);
  // The panel's bottom-left corner: 12 x 12 screen pixels from (50, 50), the whole corner texture.
  EXPECT_EQ(list.vertices()[0].position, Vec2(50, 50));
  EXPECT_EQ(list.vertices()[2].position, Vec2(62, 62));
  EXPECT_EQ(list.vertices()[2].uv, Vec2(12.0f / 32, 12.0f / 32));
  // Its top-right corner is the ninth quad.
  EXPECT_EQ(list.vertices()[8 * 6].position, Vec2(238, 188));
  EXPECT_EQ(list.vertices()[8 * 6 + 2].position, Vec2(250, 200));

  // Simple, or sliced without a border: one stretched quad each.
  image.type = Image::Type::Simple;
  second.sprite = Rounded({});
  EXPECT_EQ(system.BuildDrawList().vertices().size(), 2u * 6);
}

}  // namespace
}  // namespace pv::canvas
