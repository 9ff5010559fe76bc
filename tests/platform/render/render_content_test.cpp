/*
 * Builds cameras, mesh renderers, lighting and materials from JSON written to a temporary
 * directory, and checks that the fields arrive as given. A test writes its files, gets a content
 * subsystem over that directory, loads the template and instantiates it, then finds the parts by
 * name. The tests with broken input stop at loading and read the problems gathered in the error,
 * each with the JSON path of the place at fault. Engine and directory belong to the fixture, so no
 * test sees another's files.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/assets/content.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_system.h"
#include "platform/render/scene_lighting.h"
#include "common/test_engine.h"

namespace pv::render {
namespace {

class RenderContentTest : public ::testing::Test {
 protected:
  // Writes the JSON as the one template and adds a content subsystem rooted at the directory. The
  // engine takes ownership of it, so the returned reference must not outlive the engine.
  assets::Content& WithTemplate(const std::string& json) {
    std::filesystem::create_directories(dir.path() / "templates");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the content is created.
    std::ofstream(dir.path() / "templates/View.json") << json;
    return t->AddSubsystem(std::make_unique<assets::Content>(t.engine(), dir.path()));
  }
  pv::testing::TestEngine t;
  pv::testing::TempDir dir;
};

TEST_F(RenderContentTest, ATemplateBuildsCamerasLitMeshesAndTheSceneLighting) {
  assets::Content& content = WithTemplate(R"({"kind": "template", "root": {"name": "View", "children": [
      {"name": "Eye", "components": [{"type": "Camera", "fields": {
        "projection": "Orthographic", "orthographicSize": 4, "depth": 2, "viewport": [0, 0.5, 1, 0.5],
        "clearMode": "Color", "backgroundColor": "#336699", "cullingMask": 5}}]},
      {"name": "Ball", "components": [{"type": "MeshRenderer", "fields": {"mesh": "Sphere", "color": "#FF0000"}}]},
      {"name": "Box", "components": [{"type": "MeshRenderer", "fields": {"mesh": "Cube"}}]},
      {"name": "Ball2", "components": [{"type": "MeshRenderer", "fields": {"mesh": "Sphere"}}]},
      {"name": "Sun", "rotation": [90, 0, 0], "components": [{"type": "SceneLighting", "fields": {
        "ambient": "#202020", "fog": {"enabled": true, "start": 5, "end": 9}}}]}]}})");
  SceneObject& view = content.Instantiate(*content.LoadTemplate("templates/View.json"));
  // The result of Find is dereferenced unchecked, so the name has to be one of the template's
  // children.
  auto part = [&](const char* name) -> SceneObject& { return view.transform().Find(name)->sceneObject(); };

  const Camera& eye = *part("Eye").GetComponent<Camera>();
  EXPECT_EQ(eye.projection, Projection::Orthographic);
  EXPECT_EQ(eye.viewport, (Rect{0, 0.5f, 1, 0.5f}));
  EXPECT_EQ(eye.clearMode, ClearMode::Color);
  EXPECT_EQ(eye.cullingMask, 5u);
  // The blue byte 0x99 is 153, and 153 / 255 = 0.6.
  EXPECT_NEAR(eye.backgroundColor.b, 0.6f, 1e-6f);

  const MeshRenderer& ball = *part("Ball").GetComponent<MeshRenderer>();
  // Stops the test before the mesh and material are dereferenced below.
  ASSERT_TRUE(ball.mesh() && ball.material());
  EXPECT_EQ(ball.material()->shader(), Shader::Lit());
  EXPECT_EQ(ball.material()->color(), Color(1, 0, 0, 1));
  // The box names no colour and so gets white.
  EXPECT_EQ(part("Box").GetComponent<MeshRenderer>()->material()->color(), Color::White());
  // Renderers of one shape share its mesh; each has a material of its own.
  EXPECT_EQ(part("Ball2").GetComponent<MeshRenderer>()->mesh(), ball.mesh());
  EXPECT_NE(part("Box").GetComponent<MeshRenderer>()->mesh(), ball.mesh());
  EXPECT_NE(part("Ball2").GetComponent<MeshRenderer>()->material(), ball.material());

  // The light travels along the lighting object's forward: straight down here.
  const Environment& environment = RenderSystem::Get(t.engine()).environment();
  // Turning 90 degrees about x takes the forward axis from +Z to -Y.
  EXPECT_NEAR(environment.lightDirection.y, -1, 1e-5f);
  EXPECT_TRUE(environment.fog.enabled);
  EXPECT_EQ(environment.fog.end, 9);
  EXPECT_NEAR(environment.ambient.r, 0x20 / 255.f, 1e-6f);
  part("Sun").transform().SetEulerAngles({0, 90, 0});
  // A frame has to run for the new angles to reach the environment; 90 degrees about y turns
  // forward to +X.
  t.Frames(1);
  EXPECT_NEAR(environment.lightDirection.x, 1, 1e-5f);
}

TEST_F(RenderContentTest, AnUnknownShapeOrClearModeIsAProblemWithItsPath) {
  assets::Content& content = WithTemplate(R"({"kind": "template", "root": {"name": "View", "components": [
      {"type": "MeshRenderer", "fields": {"mesh": "Teapot"}},
      {"type": "Camera", "fields": {"clearMode": "Skybox"}}]}})");
  // The error is caught by hand because its problems are examined; FAIL covers a load that does
  // not throw. Both faults must arrive in one error, in the order of the components, so loading
  // may not stop at the first.
  try {
    content.LoadTemplate("templates/View.json");
    FAIL() << "expected a content error";
  } catch (const assets::ContentError& e) {
    ASSERT_EQ(e.problems().size(), 2u);
    EXPECT_EQ(e.problems()[0].jsonPath, "/root/components/0/fields/mesh");
    // The message has to help the author of the file by naming a shape that would be accepted.
    EXPECT_NE(e.problems()[0].message.find("\"Cube\""), std::string::npos) << e.problems()[0].message;
    EXPECT_EQ(e.problems()[1].jsonPath, "/root/components/1/fields/clearMode");
  }
}

// A material file is made once and shared by every renderer that names it (and so batches).
TEST_F(RenderContentTest, RenderersNamingOneMaterialFileShareItsMaterial) {
  std::filesystem::create_directories(dir.path() / "materials");
  std::ofstream(dir.path() / "materials/Crate.json") << R"({"kind": "settings", "type": "Material", "fields": {
      "shader": "Palvex/Unlit", "color": "#FF8000", "floats": {"_Glossiness": 8}, "colors": {"_ColorBack": "#0000FF"},
      "vectors": {"_WaveOffset": [0, 1, 0, 0]}, "keywords": ["VERTEX_ANIMATION"], "renderQueue": 2100}})";
  assets::Content& content = WithTemplate(R"({"kind": "template", "root": {"name": "View", "children": [
      {"name": "A", "components": [{"type": "MeshRenderer", "fields": {"mesh": "Cube", "material": "materials/Crate.json"}}]},
      {"name": "B", "components": [{"type": "MeshRenderer", "fields": {"mesh": "Cube", "material": "materials/Crate.json"}}]}]}})");
  SceneObject& view = content.Instantiate(*content.LoadTemplate("templates/View.json"));
  auto material = [&](const char* name) { return view.transform().Find(name)->sceneObject().GetComponent<MeshRenderer>()->material(); };
  // Checked first because two null pointers would also compare equal on the next line.
  ASSERT_TRUE(material("A"));
  EXPECT_EQ(material("A"), material("B"));
  EXPECT_EQ(material("A")->name(), "materials/Crate.json");
  EXPECT_EQ(material("A")->shader(), Shader::Unlit());
  // The green byte 0x80 is 128, which gives about 0.502 rather than one half, hence the fraction.
  EXPECT_NEAR(material("A")->color().g, 128 / 255.f, 1e-6f);
  EXPECT_EQ(material("A")->GetFloat("_Glossiness"), 8);
  EXPECT_EQ(material("A")->GetColor("_ColorBack"), Color(0, 0, 1, 1));
  EXPECT_EQ(material("A")->GetVector("_WaveOffset"), Vec4(0, 1, 0, 0));
  EXPECT_TRUE(material("A")->IsKeywordEnabled("VERTEX_ANIMATION"));
  // The number in the file takes precedence over the queue the shader would give.
  EXPECT_EQ(material("A")->renderQueue(), 2100);
}

TEST_F(RenderContentTest, ABrokenMaterialOrAMaterialWithAColourIsAProblemWithItsPath) {
  std::filesystem::create_directories(dir.path() / "materials");
  std::ofstream(dir.path() / "materials/Bad.json") << R"({"kind": "settings", "type": "Material", "fields": {
      "shader": "Nope/Shader", "floats": {"_Glossiness": "shiny"}}})";
  // This file is valid without any fields, so the only problem left in the template is the colour
  // beside the material.
  std::ofstream(dir.path() / "materials/Good.json") << R"({"kind": "settings", "type": "Material"})";
  assets::Content& content = WithTemplate(R"({"kind": "template", "root": {"name": "View", "components": [
      {"type": "MeshRenderer", "fields": {"material": "materials/Good.json", "color": "#FF0000"}}]}})");
  try {
    // The settings file is loaded directly, as the template does not refer to it. An unknown
    // shader and a text where a number belongs are reported together.
    content.LoadSettings("materials/Bad.json");
    FAIL() << "expected a content error";
  } catch (const assets::ContentError& e) {
    ASSERT_EQ(e.problems().size(), 2u) << e.what();
    EXPECT_EQ(e.problems()[0].jsonPath, "/fields/shader");
    EXPECT_NE(e.problems()[0].message.find("no shader is named \"Nope/Shader\""), std::string::npos) << e.what();
    EXPECT_EQ(e.problems()[1].jsonPath, "/fields/floats/_Glossiness");
  }
  try {
    content.LoadTemplate("templates/View.json");
    FAIL() << "expected a content error";
  } catch (const assets::ContentError& e) {
    ASSERT_EQ(e.problems().size(), 1u) << e.what();
    // The path ends at the fields as a whole, because the fault lies in the pair and neither field
    // is wrong by itself.
    EXPECT_EQ(e.problems()[0].jsonPath, "/root/components/0/fields");
    EXPECT_NE(e.problems()[0].message.find("either a \"material\" or a \"color\""), std::string::npos);
  }
}

}  // namespace
}  // namespace pv::render
