/*
 * Tests that content files can fill in canvas components, name the default font and refer to
 * pictures. Each test writes its files to a temporary folder, hands a Content for that folder to
 * the engine and calls UseContent. That call has to come before the first template is loaded or
 * the font is asked for, as it connects the canvas code with the content. The results are then
 * read from the built objects, from the log or from the problems in a ContentError.
 */
#include "platform/canvas/canvas_content.h"

#include <gtest/gtest.h>

#include <fstream>

#include "canvas_fixture.h"
#include "platform/assets/content.h"
#include "platform/assets/registry.h"
#include "platform/canvas/button.h"
#include "platform/canvas/image.h"
#include "platform/canvas/layout.h"
#include "platform/canvas/text_label.h"
#include "platform/engine/log.h"
#include "platform/render/png.h"

namespace pv::canvas {
namespace {

using testing::CanvasTest;

TEST_F(CanvasTest, ATemplateBuildsCanvasComponentsWithSpritesByName) {
  pv::testing::TempDir dir;
  std::filesystem::create_directories(dir.path() / "sprites");
  std::filesystem::create_directories(dir.path() / "templates");
  // Two by two pixels of four bytes each make the 16 bytes, all 255: opaque white.
  render::WritePng({2, 2, std::vector<std::uint8_t>(16, 255)}, dir.path() / "sprites/hud.png");
  // The atlas shares the name hud with its picture, and a sprite is named by atlas and entry, as
  // in hud/coin. The last two numbers are the size, 2 by 1. There is no entry for gem, which the
  // template asks for.
  std::ofstream(dir.path() / "sprites/hud.atlas.json") << R"({"sprites": {"coin": [0, 0, 2, 1]}})";
  // The target "@Hud/Coin" is a path from the root of the template to an object. As targetGraphic
  // holds a graphic, it ends up as the Image on that object, here the button's own.
  std::ofstream(dir.path() / "templates/Hud.json") << R"({
    "kind": "template",
    "root": {"name": "Hud", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
        {"type": "LayoutGroup", "fields": {"direction": "Horizontal", "childAlignment": "Center"}}],
      "children": [
        {"name": "Coin", "components": [
          {"type": "Image", "fields": {"sprite": "hud/coin", "fill": "Radial", "fillStart": "Top", "fillAmount": 0.5}},
          {"type": "Button", "fields": {"targetGraphic": "@Hud/Coin", "pressedScale": 0.9}}]},
        {"name": "Gem", "components": [{"type": "Image", "fields": {"sprite": "hud/gem"}}]},
        {"name": "Count", "components": [
          {"type": "TextLabel", "fields": {"text": "12", "alignment": "Left", "color": "#FFCC00"}}]}]}})";

  // The engine owns the Content from here on, and the reference is used for the rest of the test.
  auto& content = t->AddSubsystem(std::make_unique<assets::Content>(t.engine(), dir.path()));
  UseContent(t.engine(), content);
  // Has to exist before the template is loaded, or the message about the absent sprite would go by
  // unseen.
  LogCapture log;
  assets::InstantiateOptions under;
  // Puts the new objects under the canvas, which gives the stretched root rectangle something to
  // fill.
  under.parent = &root.transform();
  SceneObject& hud = content.Instantiate(*content.LoadTemplate("templates/Hud.json"), under);

  Image* coin = hud.transform().Find("Coin")->sceneObject().GetComponent<Image>();
  ASSERT_NE(coin, nullptr);
  EXPECT_EQ(coin->sprite->name, "hud/coin");
  EXPECT_EQ(coin->sprite->size, Vec2(2, 1));
  EXPECT_EQ(coin->fill, Image::Fill::Radial);
  EXPECT_EQ(coin->fillAmount(), 0.5f);
  EXPECT_EQ(hud.transform().Find("Coin")->sceneObject().GetComponent<Button>()->targetGraphic.get(), coin);
  EXPECT_EQ(hud.transform().Find("Count")->sceneObject().GetComponent<TextLabel>()->alignment, Alignment::Left);
  // A sprite the atlas lacks does not stop the template: it shows as the placeholder.
  EXPECT_TRUE(hud.transform().Find("Gem")->sceneObject().GetComponent<Image>()->sprite->placeholder);
  EXPECT_TRUE(log.Contains("no sprite 'gem' in atlas 'hud'"));
  // Anchors from 0 to 1 with no size added make the element exactly as large as the canvas, 540 by
  // 960.
  EXPECT_EQ(RectOf(hud).screenRect(), (Rect{0, 0, 540, 960}));
}

TEST_F(CanvasTest, TheProjectFileCanNameTheDefaultFont) {
  pv::testing::TempDir dir;
  std::ofstream(dir.path() / "project.json")
      << R"({"version": "1.0.0", "scenes": ["Ui"], "constants": {"canvas.font": "/fonts/Rounded-Bold.ttf"}})";
  auto& content = t->AddSubsystem(std::make_unique<assets::Content>(t.engine(), dir.path()));
  UseContent(t.engine(), content);
  // Only the path is compared, and the test writes no font file at that place.
  EXPECT_EQ(system.fonts().Default()->path(), "/fonts/Rounded-Bold.ttf");
}

TEST_F(CanvasTest, TextureFieldsNamePngFilesInsideTheContentFolder) {
  // Both fields can name the same file, which shows whether a picture is shared or loaded twice.
  struct Pictures : Component {
    std::shared_ptr<render::Texture> a, b;
    void VisitFields(assets::FieldReader& f) { f("a", a)("b", b); }
  };
  // Static, so that the type is registered once in a process even when the test is repeated.
  static const bool registered = assets::ComponentTypes::Global().Register<Pictures>("TexturePicturesForTest");
  (void)registered;
  pv::testing::TempDir dir;
  std::filesystem::create_directories(dir.path() / "textures");
  std::filesystem::create_directories(dir.path() / "templates");
  // Two pixels of four bytes each: opaque red, then opaque blue.
  ASSERT_TRUE(render::WritePng({2, 1, {255, 0, 0, 255, 0, 0, 255, 255}}, dir.path() / "textures/pair.png"));
  std::ofstream(dir.path() / "templates/Good.json") << R"({"kind": "template", "root": {"name": "Good", "components": [
      {"type": "TexturePicturesForTest", "fields": {"a": "textures/pair.png", "b": "textures/pair.png"}}]}})";
  // Each field fails in its own way: the first names a file that is not there, the second climbs
  // out of the content folder.
  std::ofstream(dir.path() / "templates/Bad.json") << R"({"kind": "template", "root": {"name": "Bad", "components": [
      {"type": "TexturePicturesForTest", "fields": {"a": "textures/none.png", "b": "../textures/pair.png"}}]}})";
  auto& content = t->AddSubsystem(std::make_unique<assets::Content>(t.engine(), dir.path()));
  UseContent(t.engine(), content);

  SceneObject& good = content.Instantiate(*content.LoadTemplate("templates/Good.json"));
  const Pictures& pictures = *good.GetComponent<Pictures>();
  ASSERT_NE(pictures.a, nullptr);
  // The pointers are equal, not just the pictures: one file gives one shared texture.
  EXPECT_EQ(pictures.a, pictures.b);
  EXPECT_EQ(pictures.a->width(), 2);
  EXPECT_EQ(pictures.a->pixels()[2], 0);  // decoded when asked for: the first pixel is red
  EXPECT_EQ(pictures.a->pixels()[0], 255);
  try {
    content.LoadTemplate("templates/Bad.json");
    // Reached only if loading did not throw.
    FAIL() << "loaded";
  } catch (const assets::ContentError& error) {
    // Both faults arrive in one error, in the order of the fields, so reading goes on after the
    // first. The assertion also guards the indexing below.
    ASSERT_EQ(error.problems().size(), 2u);
    EXPECT_NE(error.problems()[0].message.find("no picture at \"textures/none.png\""), std::string::npos);
    EXPECT_EQ(error.problems()[1].jsonPath, "/root/components/0/fields/b");
    EXPECT_NE(error.problems()[1].message.find("inside the content folder"), std::string::npos);
  }
}

}  // namespace
}  // namespace pv::canvas
