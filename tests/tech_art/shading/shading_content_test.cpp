// The shading components as content authors place them: every one loads from a template, shader
// fields name shaders, and the stamping tool maps its plane onto its rectangle.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/test_engine.h"
#include "platform/assets/content.h"
#include "platform/canvas/canvas_content.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/png.h"
#include "platform/render/render_system.h"
#include "tech_art/shading/light_settings.h"
#include "tech_art/shading/shading_shaders.h"
#include "tech_art/shading/texture_renderer_test.h"
#include "tech_art/shading/ui_gradient.h"
#include "tech_art/shading/vignette_renderer.h"

namespace palvex::tech_art {
namespace {

// Each test writes its JSON into a temporary folder, opens that folder as the engine's content and
// loads a template from it. One template is valid and is followed from its fields to the live
// components, materials and render globals. The other is faulty, and the test reads the problems
// carried by the thrown error. WithFiles must come first, since it creates the content subsystem
// that the loading goes through.
class ShadingContentTest : public ::testing::Test {
 protected:
  // Names are paths relative to the temporary folder. The returned reference points at a subsystem
  // the engine owns, so it is valid only while the engine keeps it.
  pv::assets::Content& WithFiles(const std::vector<std::pair<std::string, std::string>>& files) {
    for (const auto& [name, json] : files) {
      std::filesystem::create_directories((dir.path() / name).parent_path());
      // The stream is a temporary, closed at the end of the statement, so the text is on disk
      // before anything loads it.
      std::ofstream(dir.path() / name) << json;
    }
    // The list of files need not mention this folder, so it is created separately for the picture.
    std::filesystem::create_directories(dir.path() / "textures");
    pv::render::WritePng({1, 1, {255, 255, 255, 255}}, dir.path() / "textures/white.png");
    auto& content = engine->AddSubsystem(std::make_unique<pv::assets::Content>(engine.engine(), dir.path()));
    pv::canvas::UseContent(engine.engine(), content);
    return content;
  }
  pv::testing::TestEngine engine;
  pv::testing::TempDir dir;
};

// The fog start of 2 and the direction of 9 lie outside their ranges on purpose; the checks below
// expect the clamped values.
TEST_F(ShadingContentTest, ATemplatePlacesEveryComponent) {
  auto& content = WithFiles({{"settings/Stamp.json", R"({"kind": "settings", "type": "TextureRendererProps",
      "fields": {"BlitTexture": "TechArt/TextureStamp"}})"},
                             {"templates/Look.json", R"({"kind": "template", "root": {"name": "Look", "children": [
      {"name": "Eye", "components": [{"type": "Camera"}, {"type": "VignetteRenderer", "fields": {
        "shader": "TechArt/Vignette", "texture": "textures/white.png", "tint": "#102030", "blendDst": "One", "transparency": 0.5, "width": 0.15}}]},
      {"name": "Light", "components": [{"type": "LightSettings", "fields": {"screenSpaceFog": true, "fogStart": 2, "lut": "textures/white.png"}}]},
      {"name": "Floor", "position": [10, 0, 20], "components": [
        {"type": "MeshRenderer", "fields": {"mesh": "Plane"}},
        {"type": "TextureRendererTest", "fields": {"rendererProps": "settings/Stamp.json", "resolution": 64,
          "rect": [5, 15, 10, 10], "renderer": "@Look/Floor"}}]},
      {"name": "Badge", "components": [{"type": "UIGradient", "fields": {"direction": 9,
        "gradient": {"keys": [{"time": 0, "color": "#FF0000"}, {"time": 1, "color": "#0000FF"}]}}}]}]}})"}});
  pv::SceneObject& look = content.Instantiate(*content.LoadTemplate("templates/Look.json"));
  // The written return type keeps this a reference, where plain deduction would try to copy the
  // object. The result of Find is used unchecked, so a name must match a child of the template's
  // root.
  auto part = [&](const char* name) -> pv::SceneObject& { return look.transform().Find(name)->sceneObject(); };

  const auto& vignette = *part("Eye").GetComponent<VignetteRenderer>();
  EXPECT_EQ(vignette.material()->shader(), VignetteShader());
  // The template gives the blend factor by name, while the material holds the enumerator's value
  // as a float.
  EXPECT_EQ(vignette.material()->GetFloat("_BlendDst"), float(BlendFactor::One));
  EXPECT_FLOAT_EQ(vignette.material()->GetFloat("_Transparency"), 0.5f);
  // Texture fields name files; one file is one texture.
  ASSERT_NE(vignette.material()->mainTexture(), nullptr);
  // The light's table and the vignette's texture name the same file. Comparing the pointers shows
  // that they share one object, which equal pixels would not.
  EXPECT_EQ(pv::render::RenderSystem::Get(engine.engine()).globals().GetTexture("_ColorGrade_LUT"),
            vignette.material()->mainTexture());
  // The editor's ranges: the fog start within 0..1, the direction within half a turn either way.
  EXPECT_FLOAT_EQ(part("Light").GetComponent<LightSettings>()->fogStart, 1);
  // 9 is cut to π, not wrapped round: a wrapped angle would be 9 − 2π, about 2.72.
  EXPECT_FLOAT_EQ(part("Badge").GetComponent<UIGradient>()->direction, pv::math::kPi);

  // The stamping tool shows its texture on the floor, whose UVs now span its rectangle: the plane's
  // centre (10, 20) is the rectangle's centre.
  auto& tool = *part("Floor").GetComponent<TextureRendererTest>();
  auto& floor = *part("Floor").GetComponent<pv::render::MeshRenderer>();
  // Stops the test here on null, because the next lines dereference it.
  ASSERT_NE(tool.textureRenderer(), nullptr);
  EXPECT_EQ(tool.textureRenderer()->Texture()->width(), 64);
  EXPECT_EQ(floor.material()->mainTexture(), tool.textureRenderer()->Texture());
  pv::Vec2 mean(0);
  // Averages the UVs of all vertices, each weighted by one over their count. The rectangle starts
  // at (5, 15) and is 10 wide and high, so the centre maps to (10 − 5) / 10 = 0.5 and (20 − 15) /
  // 10 = 0.5. The mean checks the centre, not the corners.
  for (const pv::Vec4& uv : floor.mesh()->uv(0)) mean += pv::Vec2(uv) / float(floor.mesh()->vertexCount());
  EXPECT_NEAR(mean.x, 0.5f, 1e-4f);
  EXPECT_NEAR(mean.y, 0.5f, 1e-4f);
  // Nothing is compared after these two calls; they only have to run through in a headless engine.
  tool.Stamp();
  tool.Clear();
}

TEST_F(ShadingContentTest, AnUnknownShaderOrUnorderedGradientIsAProblemAtItsField) {
  // Two independent faults in one template, so the test also shows that loading gathers problems
  // instead of stopping at the first. The keys leave out their colours, which is not reported.
  auto& content = WithFiles({{"templates/Bad.json", R"({"kind": "template", "root": {"name": "Bad", "components": [
      {"type": "VignetteRenderer", "fields": {"shader": "Glow"}},
      {"type": "UIGradient", "fields": {"gradient": {"keys": [{"time": 1}, {"time": 0}]}}}]}})"}});
  try {
    content.LoadTemplate("templates/Bad.json");
    // Reached only if loading did not throw; without it the test would pass with nothing checked.
    FAIL() << "loaded";
  } catch (const pv::assets::ContentError& error) {
    // An assertion, since the lines below index both entries.
    ASSERT_EQ(error.problems().size(), 2u);
    EXPECT_EQ(error.problems()[0].jsonPath, "/root/components/0/fields/shader");
    EXPECT_EQ(error.problems()[0].message, "expected the name of a shader, no shader is named \"Glow\"");
    // The path ends at the field itself; the message names the part inside it, here the keys
    // running from 1 down to 0.
    EXPECT_EQ(error.problems()[1].jsonPath, "/root/components/1/fields/gradient");
    EXPECT_EQ(error.problems()[1].message, "keys: times must ascend");
  }
}

}  // namespace
}  // namespace palvex::tech_art
