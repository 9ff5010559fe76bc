/*
 * Tests how sprites and glyphs get from files to the quads of a draw list. The sprite tests write
 * a tiny atlas into a temporary folder and look at texture coordinates, late decoding, logged
 * errors and the shared placeholder. The canvas tests place images and labels, call BuildDrawList
 * and read back batches and vertices, six to a quad, where vertex 0 is the bottom-left corner and
 * vertex 2 the one opposite. Glyphs and solid colour share the pages of one glyph atlas, which may
 * start over between frames, so several tests check that labels and pages stay in step.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "canvas_fixture.h"
#include "platform/canvas/font.h"
#include "platform/canvas/glyph_atlas.h"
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
  // Pixels go in from the top row down, four bytes each, so y 0 is the red row.
  std::vector<std::uint8_t> rgba;
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 4; ++x) rgba.insert(rgba.end(), {std::uint8_t(y == 0 ? 255 : 0), 0, std::uint8_t(y == 0 ? 0 : 255), 255});
  }
  // The picture and its description share the stem ui, which is the atlas name the tests pass to
  // Get.
  render::WritePng({4, 2, rgba}, dir / "ui.png");
  std::ofstream(dir / "ui.atlas.json") << description;
}

TEST(SpriteLibraryTest, RegionsOfAnAtlasMapToTextureCoordinates) {
  // A region is either a bare array of x, y, width and height, counted in pixels from the
  // top-left, or an object with a rect and an optional border.
  pv::testing::TempDir dir;
  WriteAtlas(dir.path(), R"({"sprites": {"top": [0, 0, 4, 1], "corner": [2, 1, 2, 1],
                                          "framed": {"rect": [0, 0, 4, 2], "border": [1, 0, 2, 1]},
                                          "bare": {"rect": [1, 0, 2, 2]}}})");
  SpriteLibrary library(dir.path());
  auto top = library.Get("ui", "top");
  ASSERT_FALSE(top->placeholder);
  EXPECT_EQ(top->size, Vec2(4, 1));
  EXPECT_FALSE(top->border.any());
  EXPECT_EQ(top->uv, (Rect{0, 0.5f, 1, 0.5f}));  // the top row is the upper half in texture coordinates
  EXPECT_EQ(top->texture->pixels()[0], 255);          // red at the top-left pixel
  auto corner = library.Find("ui/corner");
  // Pixel rows count down while texture coordinates count up. The rect [2, 1, 2, 1] in a 4 x 2
  // picture starts at 2/4 across and at 1 - (1 + 1)/2 = 0 up, and covers half of each axis.
  EXPECT_EQ(corner->uv, (Rect{0.5f, 0, 0.5f, 0.5f}));
  EXPECT_EQ(corner->texture, top->texture);  // one picture per atlas
  auto framed = library.Get("ui", "framed");
  EXPECT_EQ(framed->uv, (Rect{0, 0, 1, 1}));
  EXPECT_EQ(framed->border, (SpriteBorder{1, 0, 2, 1}));  // left, bottom, right, top
  auto bare = library.Get("ui", "bare");
  // One pixel of four from the left gives 0.25, two of four give the width 0.5, and the full
  // height stays 1.
  EXPECT_EQ(bare->uv, (Rect{0.25f, 0, 0.5f, 1}));
  EXPECT_FALSE(bare->border.any());
}

TEST(SpriteLibraryTest, AnAtlasPictureIsDecodedWhenItsPixelsAreFirstRead) {
  pv::testing::TempDir dir;
  WriteAtlas(dir.path(), R"({"sprites": {"top": [0, 0, 4, 1]}})");
  // Keep the signature and the header (33 bytes), cut the pixel data short.
  std::filesystem::resize_file(dir.path() / "ui.png", 40);
  SpriteLibrary library(dir.path());
  LogCapture log;
  auto top = library.Get("ui", "top");
  ASSERT_FALSE(top->placeholder);  // the size is known from the header alone
  EXPECT_EQ(top->uv, (Rect{0, 0.5f, 1, 0.5f}));
  // Getting the sprite has not touched the damaged pixel data yet, so nothing is logged so far.
  EXPECT_EQ(log.Count(LogLevel::Error, "ui.png"), 0);
  // This first read is what triggers decoding, and with it the error.
  const std::vector<std::uint8_t>& pixels = top->texture->pixels();
  EXPECT_EQ(log.Count(LogLevel::Error, "cannot decode the atlas picture"), 1);
  // After the failure there are still 4 x 2 pixels of four bytes, matching the size from the
  // header, so code that indexes by width and height stays in range. They are filled with magenta.
  ASSERT_EQ(pixels.size(), 4u * 2 * 4);
  EXPECT_EQ((std::vector<std::uint8_t>(pixels.begin(), pixels.begin() + 4)), (std::vector<std::uint8_t>{255, 0, 255, 255}));
}

TEST(SpriteLibraryTest, MissingSpritesNameWhatIsMissingAndShowAPlaceholder) {
  pv::testing::TempDir dir;
  // Each entry breaks one rule: bad has two numbers instead of four, norect has no rectangle, the
  // side borders of wide add up to 5 in a sprite 4 pixels across, negative has a border below
  // zero, and typo has a key that is not known.
  WriteAtlas(dir.path(), R"({"sprites": {"top": [0, 0, 4, 1], "bad": [1, 2], "norect": {"border": [1, 1, 1, 1]},
                                          "wide": {"rect": [0, 0, 4, 2], "border": [2, 0, 3, 0]},
                                          "negative": {"rect": [0, 0, 4, 2], "border": [-1, 0, 0, 0]},
                                          "typo": {"rect": [0, 0, 4, 2], "borders": [1, 1, 1, 1]}}})");
  SpriteLibrary library(dir.path());
  LogCapture log;
  struct Case {
    const char* atlas;
    const char* region;
    const char* logged;
  };
  // Faults in the description are named by their path in the JSON. The last case asks for an atlas
  // with no files at all and expects the picture's name instead.
  const Case cases[] = {{"ui", "coin", "no sprite 'coin' in atlas 'ui'"},
                        {"ui", "bad", "/sprites/bad: expected [x, y, width, height]"},
                        {"ui", "norect", "/sprites/norect: expected"},
                        {"ui", "wide", "/sprites/wide: expected"},
                        {"ui", "negative", "/sprites/negative: expected"},
                        {"ui", "typo", "/sprites/typo: expected"},
                        {"shop", "coin", "shop.png"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.logged);
    auto sprite = library.Get(c.atlas, c.region);
    EXPECT_TRUE(sprite->placeholder);
    // The same shared object is returned each time, so pointers can be compared.
    EXPECT_EQ(sprite, SpriteLibrary::Placeholder());
    EXPECT_TRUE(log.Contains(c.logged));
  }
  // The first case already asked for this name, so a second request must not add to the log.
  library.Get("ui", "coin");
  EXPECT_EQ(log.Count(LogLevel::Error, "'coin' in atlas 'ui'"), 1);  // once per missing name
}

// An atlas's picture or description that is a folder or a FIFO is named and shows placeholders, as
// a missing one does; opening the FIFO never waits for a writer.
TEST(SpriteLibraryTest, AnAtlasFileThatIsNoRegularFileIsNamedAndShowsAPlaceholder) {
  for (const char* file : {"ui.png", "ui.atlas.json"}) {
    for (bool fifo : {false, true}) {
      SCOPED_TRACE(::testing::Message() << file << (fifo ? " as a FIFO" : " as a folder"));
      pv::testing::TempDir dir;
      WriteAtlas(dir.path(), R"({"sprites": {"top": [0, 0, 4, 1]}})");
      // Only one of the two files is replaced in each round; the other stays valid, so the error
      // must come from the one named.
      std::filesystem::remove(dir.path() / file);
      if (fifo) {
        ASSERT_EQ(::mkfifo((dir.path() / file).c_str(), 0600), 0);
      } else {
        std::filesystem::create_directory(dir.path() / file);
      }
      // Set up before the library, so that a message logged while constructing it would be
      // captured too.
      LogCapture log;
      SpriteLibrary library(dir.path());
      EXPECT_TRUE(library.Get("ui", "top")->placeholder);
      EXPECT_TRUE(log.Contains((dir.path() / file).string() + ": not a regular file"));
    }
  }
}

TEST_F(CanvasTest, ImagesDrawTheirSpriteRegion) {
  SceneObject& o = Box("Icon", root, {10, 10}, {40, 20});
  Image& image = o.AddComponent<Image>();
  image.sprite = SpriteLibrary::Placeholder();
  EXPECT_EQ(image.preferredSize(), Vec2(8, 8));
  const DrawList& list = system.BuildDrawList();
  ASSERT_EQ(list.batches().size(), 1u);
  EXPECT_EQ(list.batches()[0].texture, image.sprite->texture);
  // With the fixture's default canvas one canvas unit is one pixel, so the box position appears
  // unchanged in the vertices.
  EXPECT_EQ(list.vertices()[0].position, Vec2(10, 10));
  EXPECT_EQ(list.vertices()[2].uv, Vec2(1, 1));
}

// The RGBA pixel of a texture at a texture coordinate (origin bottom-left).
const std::uint8_t* PixelAt(const Texture& texture, Vec2 uv) {
  // Flips the vertical axis, as rows are stored from the top: at height 2, a coordinate of 0.75
  // gives row 0. The coordinate must stay below 1 across and above 0 up, otherwise the index lands
  // past the row or the last row.
  int x = int(uv.x * float(texture.width())), y = int((1 - uv.y) * float(texture.height()));
  return &texture.pixels()[(size_t(y) * size_t(texture.width()) + size_t(x)) * 4];
}

TEST_F(CanvasTest, LabelsDrawTheirCharactersFromTheGlyphAtlas) {
  SceneObject& o = Box("Label", root, {0, 0}, {300, 100});
  TextLabel& label = o.AddComponent<TextLabel>();
  label.SetText("COINS 100");
  label.alignment = Alignment::Left;
  const DrawList& first = system.BuildDrawList();
  ASSERT_EQ(first.batches().size(), 1u);
  EXPECT_EQ(first.vertices().size(), 8u * 6);  // a quad for each character but the space
  TextureRef page = first.batches()[0].texture;
  ASSERT_NE(page, nullptr);
  // The bounds start inside out, so the first vertex replaces all four.
  float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
  for (const CanvasVertex& v : first.vertices()) {
    left = std::min(left, v.position.x), right = std::max(right, v.position.x);
    bottom = std::min(bottom, v.position.y), top = std::max(top, v.position.y);
  }
  EXPECT_EQ(left, 0);                                      // left-aligned
  EXPECT_NEAR(right, label.preferredWidth(), 2);           // as wide as layout measured it
  EXPECT_NEAR((top + bottom) / 2, 50, 1);                  // centred vertically
  // The "O" was drawn: its quad covers some opaque pixels of the page.
  const CanvasVertex* o0 = &first.vertices()[6];
  const CanvasVertex* o2 = &first.vertices()[8];
  bool inked = false;
  // Walks across the quad at half height, one texel at a time, and looks at alpha. The middle
  // alone would not do, because an O is hollow there; its sides are what the walk must meet.
  for (float u = o0->uv.x; u < o2->uv.x; u += 1.f / float(page->width())) {
    inked |= PixelAt(*page, {u, (o0->uv.y + o2->uv.y) / 2})[3] > 128;
  }
  EXPECT_TRUE(inked);

  // Drawn again, nothing is rendered again; a new text with the same characters adds none.
  std::uint64_t revision = page->revision();
  label.SetText("100 COINS");
  EXPECT_EQ(system.BuildDrawList().batches()[0].texture, page);
  EXPECT_EQ(page->revision(), revision);

  label.SetText("COINS 100\nGEMS 5");
  // The font size was never set on this label, so 32 is its default, and the line break makes two
  // lines.
  EXPECT_NEAR(label.preferredSize().y, 2 * system.fonts().Default()->LineHeight(32), 0.01);
}

// A label drawn frame after frame draws what it is set to now: after each change its quads are
// those of a new label set the same way beside it (one batch: both from the atlas's page of now).
TEST_F(CanvasTest, ALabelDrawnAgainDrawsEachChange) {
  struct Look {
    std::string text = "COINS 100";
    float fontSize = 32;
    Alignment alignment = Alignment::Left;
    Color color = Color::White();
    Vec2 at{0, 0}, size{300, 100};
  };
  // Used for both the long-lived label and the new one, so they differ only in their past. The
  // component is added on the first call and reused later, which keeps whatever the label
  // remembers from earlier frames.
  auto apply = [&](SceneObject& o, const Look& look) {
    RectOf(o).SetAnchoredPosition(look.at);
    RectOf(o).SetSizeDelta(look.size);
    TextLabel& label = o.GetComponent<TextLabel>() ? *o.GetComponent<TextLabel>() : o.AddComponent<TextLabel>();
    label.SetText(look.text);
    label.fontSize = look.fontSize;
    label.alignment = look.alignment;
    label.color = look.color;
  };
  SceneObject& shown = Box("Label", root, {0, 0}, {300, 100});
  Look look;
  apply(shown, look);
  // Draws once before any change, so that the first case already meets a label that has been
  // drawn.
  system.BuildDrawList();
  struct Case {
    const char* name;
    std::function<void(Look&)> change;
  } cases[] = {
      {"the text", [](Look& l) { l.text = "GEMS 5"; }},
      {"the size", [](Look& l) { l.fontSize = 20; }},
      {"the alignment", [](Look& l) { l.alignment = Alignment::Right; }},
      {"the colour", [](Look& l) { l.color = {1, 0.5f, 0, 1}; }},
      {"the rectangle moved", [](Look& l) { l.at = {40, 300}; }},
      {"the rectangle narrower", [](Look& l) { l.size = {200, 100}; }},
      {"the atlas started over", [&](Look&) {
         // Leaves the look alone and fills the atlas beyond its page limit, so that the next build
         // starts it over. Texture coordinates kept from before would then point at the wrong
         // glyphs.
         for (int size = 90; system.glyphs().pageCount() <= GlyphAtlas::kMaxPages; size += 2) {
           for (char32_t c = U'A'; c <= U'Z'; ++c) system.glyphs().Find(*system.fonts().Default(), size, c);
         }
       }},
  };
  // Changes add up, as look is not reset: by the time the alignment is changed, the text is
  // already GEMS 5 at size 20.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.change(look);
    apply(shown, look);
    // Created after the shown label, so its quads follow in the list. The 1 x 1 size is replaced
    // at once by apply.
    SceneObject& fresh = Box("Fresh", root, {0, 0}, {1, 1});
    apply(fresh, look);
    const DrawList& list = system.BuildDrawList();
    EXPECT_EQ(list.batches().size(), 1u);
    ASSERT_EQ(list.vertices().size() % 2, 0u);
    // Both labels have the same number of vertices, so vertex i of the shown one is compared with
    // vertex half + i of the new one.
    std::size_t half = list.vertices().size() / 2;
    ASSERT_GT(half, 0u);
    for (std::size_t i = 0; i < half; ++i) {
      const CanvasVertex &a = list.vertices()[i], &b = list.vertices()[half + i];
      ASSERT_TRUE(a.position == b.position && a.uv == b.uv && a.color == b.color) << "vertex " << i;
    }
    // Removed at once, as no frame runs between cases and a leftover label would upset the split
    // into halves.
    t->DestroyImmediate(fresh);
  }
}

TEST_F(CanvasTest, TextAndSolidColourBetweenItFoldIntoOneBatch) {
  for (int i = 0; i < 20; ++i) {
    // Five columns and four rows, 60 apart: tile 7 lands in column 2 of row 1, at (120, 60). The
    // integer division by 5 picks the row.
    SceneObject& tile = Box("Tile", root, {float(i % 5) * 60, float(i / 5) * 60}, {50, 50});
    // No sprite is set, so the image is plain colour and can take its texel from the glyph page,
    // where the labels are too.
    tile.AddComponent<Image>().color = {0.2f, 0.6f, 1, 1};
    TextLabel& label = Box("Label", tile, {0, 0}, {50, 50}).AddComponent<TextLabel>();
    label.SetText(std::to_string(i + 1));
    label.fontSize = 20;
  }
  const DrawList& list = system.BuildDrawList();
  ASSERT_EQ(list.batches().size(), 1u);
  EXPECT_EQ(system.glyphs().pageCount(), 1u);
  SolidFill solid = system.glyphs().solid();
  EXPECT_EQ(list.batches()[0].texture, solid.texture);
  // The texel must be opaque white, so that multiplying it by the image's colour leaves that
  // colour unchanged.
  const std::uint8_t* white = PixelAt(*solid.texture, solid.uv);
  EXPECT_EQ(std::vector<int>(white, white + 4), (std::vector<int>{255, 255, 255, 255}));
}

TEST_F(CanvasTest, TheGlyphAtlasOpensPagesAsItFillsAndStartsOverWhenThereAreTooMany) {
  const Font& font = *system.fonts().Default();
  GlyphAtlas& atlas = system.glyphs();
  // Large capitals in many sizes fill page after page.
  for (int size = 90; atlas.pageCount() <= GlyphAtlas::kMaxPages; size += 2) {
    for (char32_t c = U'A'; c <= U'Z'; ++c) ASSERT_NE(atlas.Find(font, size, c), nullptr);
  }
  // The page limit is already passed, yet glyphs can still be looked up, because the atlas only
  // starts over when a frame begins.
  const GlyphAtlas::Glyph* a = atlas.Find(font, 90, U'A');
  ASSERT_NE(a->page, nullptr);
  EXPECT_GT(a->size.x, 0);
  EXPECT_GT(a->advance, 0);
  EXPECT_EQ(atlas.Find(font, 90, U' ')->page, nullptr);  // a space takes no room, only its advance
  // Drops all pages, so the glyph pointer from above is not used after this call.
  atlas.BeginFrame();
  EXPECT_EQ(atlas.pageCount(), 0u);
  EXPECT_NE(atlas.Find(font, 90, U'A')->page, nullptr);  // rendered again on the new first page
  EXPECT_EQ(atlas.pageCount(), 1u);
}

TEST_F(CanvasTest, AFontThatCannotBeOpenedIsNamedAndDrawnAsBoxes) {
  pv::testing::TempDir dir;
  std::ofstream(dir.path() / "Empty.ttf");
  std::ofstream(dir.path() / "NotAFont.ttf") << "plain text, not a font";
  std::filesystem::create_directory(dir.path() / "Folder.ttf");
  // The FIFO has no writer, so an opening that waits would stop the test here for good.
  ASSERT_EQ(::mkfifo((dir.path() / "Fifo.ttf").c_str(), 0600), 0);  // opening it must not wait for a writer
  for (const char* name : {"Missing-Bold.ttf", "Empty.ttf", "NotAFont.ttf", "Folder.ttf", "Fifo.ttf"}) {
    SCOPED_TRACE(name);
    LogCapture log;
    system.fonts().SetDefaultPath(dir.path() / name);
    SceneObject& o = Box("Label", root, {0, 0}, {300, 100});
    TextLabel& label = o.AddComponent<TextLabel>();
    label.SetText("AB C");
    const DrawList& list = system.BuildDrawList();
    EXPECT_TRUE(log.Contains((dir.path() / name).string()));
    // The space in the text draws no box.
    EXPECT_EQ(list.vertices().size(), 3u * 6);  // a box for each of the three letters
    EXPECT_GT(label.preferredWidth(), 0);
    // Measuring and drawing both need the font, but the failure is reported a single time.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    // Hides this label, so that the next round's vertex count covers only its own.
    o.SetActive(false);
  }
}

}  // namespace
}  // namespace pv::canvas
