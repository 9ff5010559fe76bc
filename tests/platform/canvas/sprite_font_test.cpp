#include <gtest/gtest.h>

#include <fstream>

#include "canvas_fixture.h"
#include "platform/canvas/font.h"
#include "platform/canvas/image.h"
#include "platform/canvas/sprite.h"
#include "platform/canvas/text_label.h"
#include "platform/engine/log.h"
#include "platform/render/png.h"

namespace pv::canvas {
namespace {

using testing::CanvasTest;

// A 4 x 2 atlas: the top row red, the bottom row blue.
void WriteAtlas(const std::filesystem::path& dir, const std::string& description) {
  std::vector<std::uint8_t> rgba;
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 4; ++x) rgba.insert(rgba.end(), {std::uint8_t(y == 0 ? 255 : 0), 0, std::uint8_t(y == 0 ? 0 : 255), 255});
  }
  render::WritePng({4, 2, rgba}, dir / "ui.png");
  std::ofstream(dir / "ui.atlas.json") << description;
}

TEST(SpriteLibraryTest, RegionsOfAnAtlasMapToTextureCoordinates) {
  pv::testing::TempDir dir;
  WriteAtlas(dir.path(), R"({"sprites": {"top": [0, 0, 4, 1], "corner": [2, 1, 2, 1]}})");
  SpriteLibrary library(dir.path());
  auto top = library.Get("ui", "top");
  ASSERT_FALSE(top->placeholder);
  EXPECT_EQ(top->size, Vec2(4, 1));
  EXPECT_EQ(top->uv, (Rect{0, 0.5f, 1, 0.5f}));  // the top row is the upper half in texture coordinates
  EXPECT_EQ(top->texture->pixels()[0], 255);          // red at the top-left pixel
  auto corner = library.Find("ui/corner");
  EXPECT_EQ(corner->uv, (Rect{0.5f, 0, 0.5f, 0.5f}));
  EXPECT_EQ(corner->texture, top->texture);  // one picture per atlas
}

TEST(SpriteLibraryTest, MissingSpritesNameWhatIsMissingAndShowAPlaceholder) {
  pv::testing::TempDir dir;
  WriteAtlas(dir.path(), R"({"sprites": {"top": [0, 0, 4, 1], "bad": [1, 2]}})");
  SpriteLibrary library(dir.path());
  LogCapture log;
  struct Case {
    const char* atlas;
    const char* region;
    const char* logged;
  };
  const Case cases[] = {{"ui", "coin", "no sprite 'coin' in atlas 'ui'"},
                        {"ui", "bad", "/sprites/bad: expected [x, y, width, height]"},
                        {"shop", "coin", "shop.png"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.logged);
    auto sprite = library.Get(c.atlas, c.region);
    EXPECT_TRUE(sprite->placeholder);
    EXPECT_EQ(sprite, SpriteLibrary::Placeholder());
    EXPECT_TRUE(log.Contains(c.logged));
  }
  library.Get("ui", "coin");
  EXPECT_EQ(log.Count(LogLevel::Error, "'coin' in atlas 'ui'"), 1);  // once per missing name
}

TEST_F(CanvasTest, ImagesDrawTheirSpriteRegion) {
  SceneObject& o = Box("Icon", root, {10, 10}, {40, 20});
  Image& image = o.AddComponent<Image>();
  image.sprite = SpriteLibrary::Placeholder();
  EXPECT_EQ(image.preferredSize(), Vec2(8, 8));
  const DrawList& list = system.BuildDrawList();
  ASSERT_EQ(list.batches().size(), 1u);
  EXPECT_EQ(list.batches()[0].texture, image.sprite->texture);
  EXPECT_EQ(list.vertices()[0].position, Vec2(10, 10));
  EXPECT_EQ(list.vertices()[2].uv, Vec2(1, 1));
}

TEST_F(CanvasTest, LabelsRenderWithTheDefaultFontAndCacheTheirLines) {
  SceneObject& o = Box("Label", root, {0, 0}, {300, 100});
  TextLabel& label = o.AddComponent<TextLabel>();
  label.SetText("COINS 100");
  label.alignment = Alignment::Left;
  const DrawList& first = system.BuildDrawList();
  ASSERT_EQ(first.batches().size(), 1u);
  auto bitmap = first.batches()[0].texture;
  ASSERT_NE(bitmap, nullptr);
  EXPECT_NEAR(bitmap->width(), label.preferredWidth(), 1);
  EXPECT_EQ(first.vertices()[0].position.x, 0);                // left-aligned
  EXPECT_NEAR(first.vertices()[0].position.y + float(bitmap->height()) / 2, 50, 1);  // centred vertically
  EXPECT_EQ(system.BuildDrawList().batches()[0].texture, bitmap);  // the same line is not rendered again

  label.SetText("COINS 100\nGEMS 5");
  EXPECT_NEAR(label.preferredSize().y, 2 * system.fonts().Default()->LineHeight(32), 0.01);
}

TEST_F(CanvasTest, AMissingFontIsNamedAndDrawnAsBoxes) {
  LogCapture log;
  system.fonts().SetDefaultPath("/nowhere/Missing-Bold.ttf");
  SceneObject& o = Box("Label", root, {0, 0}, {300, 100});
  TextLabel& label = o.AddComponent<TextLabel>();
  label.SetText("AB C");
  const DrawList& list = system.BuildDrawList();
  EXPECT_TRUE(log.Contains("/nowhere/Missing-Bold.ttf"));
  EXPECT_EQ(list.vertices().size(), 3u * 6);  // a box for each of the three letters
  EXPECT_GT(label.preferredWidth(), 0);
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

}  // namespace
}  // namespace pv::canvas
