// The shading shaders on a real GL context (a small window; under a virtual display with Mesa's
// software GL in ./test): each effect is drawn by an orthographic camera looking along +z over
// [-1, 1] × [-1, 1] and checked at the pixels where it must show. The light is switched off and
// the ambient made white, so a lit surface shows its albedo exactly.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "common/test_engine.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/mesh_shapes.h"
#include "platform/render/render_system.h"
#include "platform/render/window_system.h"
#include "tech_art/geometry/gas_fire_generator.h"
#include "tech_art/geometry/gas_fire_shader.h"
#include "tech_art/shading/light_settings.h"
#include "tech_art/shading/shading_shaders.h"
#include "tech_art/shading/vertex_animation_shifter.h"

namespace palvex::tech_art {
namespace {

using pv::Color;
using pv::Vec3;
namespace render = pv::render;

constexpr int kSize = 64;

class ShadingGlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    window_ = render::WindowSystem::Install(engine_, {.title = "shading", .width = kSize, .height = kSize, .vsync = false},
                                            error);
    ASSERT_NE(window_, nullptr) << "no GL window: " << error;
    render::RenderSystem& system = render::RenderSystem::Get(engine_);
    system.environment().lightColor = Color::Black();
    system.environment().ambient = Color::White();
    pv::SceneObject& eye = engine_.CreateObject("Camera");
    eye.transform().SetLocalPosition({0, 0, -10});
    auto& camera = eye.AddComponent<render::Camera>();
    camera.projection = render::Projection::Orthographic;
    camera.orthographicSize = 1;
    camera.nearClip = 1;
    camera.farClip = 100;
    camera.clearMode = render::ClearMode::Color;
    camera.backgroundColor = Color::Black();
  }

  std::shared_ptr<render::Material> Material(const std::shared_ptr<const render::Shader>& shader, Color color) {
    auto material = std::make_shared<render::Material>(shader);
    material->SetColor(color);
    material->SetColor("_SpecColor", Color::Clear());
    return material;
  }

  pv::SceneObject& Object(const char* name, Vec3 position, std::shared_ptr<render::Mesh> mesh,
                          std::shared_ptr<render::Material> material) {
    pv::SceneObject& object = engine_.CreateObject(name);
    object.transform().SetLocalPosition(position);
    object.AddComponent<render::MeshRenderer>(std::move(mesh), std::move(material));
    return object;
  }

  // Draws one frame and keeps its picture.
  void Draw() {
    render::RenderSystem& system = render::RenderSystem::Get(engine_);
    system.RenderCameras();
    system.EndFrame();
    auto image = system.renderer().ReadScreen();
    ASSERT_TRUE(image && image->width > 0);
    image_ = std::move(*image);
  }

  // The drawn colour at a point of the view ([-1, 1] on both axes, y up).
  Color At(float x, float y) const {
    int px = std::clamp(int((x + 1) * 0.5f * float(image_.width)), 0, image_.width - 1);
    int py = std::clamp(int((1 - y) * 0.5f * float(image_.height)), 0, image_.height - 1);
    const std::uint8_t* p = &image_.rgba[(size_t(py) * size_t(image_.width) + size_t(px)) * 4];
    return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, 1};
  }

  pv::testing::TempDir data_;
  pv::Engine engine_{pv::EngineConfig{.headless = false, .headlessFrameTime = 1.0 / 60, .dataDirectory = data_.path()}};
  render::WindowSystem* window_ = nullptr;
  render::Image image_;
};

void ExpectColor(const Color& drawn, const Color& expected, const char* where) {
  EXPECT_NEAR(drawn.r, expected.r, 0.03f) << where;
  EXPECT_NEAR(drawn.g, expected.g, 0.03f) << where;
  EXPECT_NEAR(drawn.b, expected.b, 0.03f) << where;
}

TEST_F(ShadingGlTest, ScreenSpaceFogCoversWhatIsFarInItsColourFromBottomToTop) {
  pv::SceneObject& settings = engine_.CreateObject("Light");
  auto& light = settings.AddComponent<LightSettings>();
  light.screenSpaceFog = true;
  light.fogStart = 0.5f;
  light.fogLength = 0.1f;
  light.fogBottomColor = {0, 1, 0, 1};
  light.fogTopColor = {0, 0, 1, 1};
  light.Apply();
  Color grey{0.5f, 0.5f, 0.5f, 1};
  // Depths along the view: 10 of the far 100 (no fog) on the left, 80 (all fog) on the right.
  Object("Near", {-0.5f, 0, 0}, render::shapes::Quad(1, 2), Material(LitShader(), grey));
  Object("Far", {0.5f, 0, 70}, render::shapes::Quad(1, 2), Material(LitShader(), grey));
  Draw();
  ExpectColor(At(-0.5f, 0), grey, "near");
  ExpectColor(At(0.5f, -0.95f), {0, 0.97f, 0.03f, 1}, "far, at the bottom");
  ExpectColor(At(0.5f, 0.95f), {0, 0.03f, 0.97f, 1}, "far, at the top");

  light.screenSpaceFog = false;  // the keyword off: no fog, though the values stay
  light.Apply();
  Draw();
  ExpectColor(At(0.5f, 0), grey, "far, fog off");
}

// A table of two colours per axis that inverts every colour, so each graded channel is 1 − c.
std::shared_ptr<render::Texture> InvertingTable() {
  std::vector<std::uint8_t> rgba;
  for (int row = 0; row < 2; ++row) {
    int green = 1 - row;  // the picture's top row is green 1
    for (int column = 0; column < 4; ++column) {
      int blue = column / 2, red = column % 2;
      for (int c : {1 - red, 1 - green, 1 - blue, 1}) rgba.push_back(std::uint8_t(c * 255));
    }
  }
  return std::make_shared<render::Texture>(4, 2, std::move(rgba), "Invert");
}

TEST_F(ShadingGlTest, ColourGradingLooksEveryColourUpInTheTableByItsIntensity) {
  pv::SceneObject& settings = engine_.CreateObject("Light");
  auto& light = settings.AddComponent<LightSettings>();
  light.lut = InvertingTable();
  light.lutColors = 2;
  light.lutIntensity = 1;
  light.Apply();
  Object("Quad", {0, 0, 0}, render::shapes::Quad(2, 2), Material(LitShader(), {0.2f, 0.6f, 0.9f, 1}));
  Draw();
  ExpectColor(At(0, 0), {0.8f, 0.4f, 0.1f, 1}, "graded");

  light.lutIntensity = 0.5f;
  light.Apply();
  Draw();
  ExpectColor(At(0, 0), {0.5f, 0.5f, 0.5f, 1}, "half graded");

  light.lut = nullptr;  // no table: the keyword goes off
  light.Apply();
  Draw();
  ExpectColor(At(0, 0), {0.2f, 0.6f, 0.9f, 1}, "ungraded");
}

// With the custom direction on, the highlight follows _SpecDir (the negated forward of the light
// settings' object), not the scene's light.
TEST_F(ShadingGlTest, TheSpecularHighlightFollowsTheCustomDirection) {
  auto material = Material(LitShader(), {0.2f, 0.2f, 0.2f, 1});
  material->SetColor("_SpecColor", Color::White());
  material->SetFloat("_Glossiness", 64);
  Object("Quad", {0, 0, 0}, render::shapes::Quad(2, 2), material);
  pv::SceneObject& settings = engine_.CreateObject("Light");
  auto& light = settings.AddComponent<LightSettings>();
  light.useCustomSpecDir = true;
  settings.transform().SetLocalRotation(pv::math::Identity());  // forward +z: _SpecDir towards the camera
  light.Apply();
  Draw();
  ExpectColor(At(0, 0), Color::White(), "towards the camera: the highlight");
  settings.transform().SetLocalRotation(pv::math::Euler(90, 0, 0));  // _SpecDir straight up
  light.Apply();
  Draw();
  ExpectColor(At(0, 0), {0.2f, 0.2f, 0.2f, 1}, "upwards: no highlight facing the camera");
}

TEST_F(ShadingGlTest, TwoColourMaterialsShowTheBackColourOnBackFaces) {
  auto material = Material(LitTwoColorShader(), {1, 0, 0, 1});
  material->SetColor("_ColorBack", {0, 0, 1, 1});
  Object("Front", {-0.5f, 0, 0}, render::shapes::Quad(1, 2), material);
  pv::SceneObject& back = Object("Back", {0.5f, 0, 0}, render::shapes::Quad(1, 2), material);
  back.transform().SetLocalRotation(pv::math::Euler(0, 180, 0));
  Draw();
  ExpectColor(At(-0.5f, 0), {1, 0, 0, 1}, "front");
  ExpectColor(At(0.5f, 0), {0, 0, 1, 1}, "back");
}

TEST_F(ShadingGlTest, VertexAnimationMovesEachInstanceByItsPhase) {
  auto material = Material(LitShader(), Color::White());
  material->EnableKeyword("VERTEX_ANIMATION");
  material->SetVector("_WaveOffset", {0, 0.5f, 0, 0});
  material->SetFloat("_WaveSpeed", 0);  // time stands still: the offset is the phase's alone
  // Phase 0 stays in place; phase 11 (sin 11 = −0.99999) moves the square half a unit down.
  Object("Still", {-0.5f, 0, 0}, render::shapes::Quad(0.4f, 0.4f), material);
  pv::SceneObject& moved = Object("Moved", {0.5f, 0, 0}, render::shapes::Quad(0.4f, 0.4f), material);
  moved.AddComponent<VertexAnimationShifter>().SetOffset(11);
  Draw();
  ExpectColor(At(-0.5f, 0), Color::White(), "phase 0, in place");
  ExpectColor(At(0.5f, 0), Color::Black(), "phase 11, gone from its place");
  ExpectColor(At(0.5f, -0.5f), Color::White(), "phase 11, half a unit down");
}

TEST_F(ShadingGlTest, TheSkyboxOfTheLightSettingsPaintsCamerasThatClearToTheSky) {
  render::RenderSystem::Get(engine_).cameras().front()->clearMode = render::ClearMode::Sky;
  auto sky = std::make_shared<render::Material>(SkyboxShader());
  sky->SetColor("_SkyTopColor", {0, 0, 1, 1});
  sky->SetColor("_SkyBottomColor", {0, 1, 0, 1});
  auto& light = engine_.CreateObject("Light").AddComponent<LightSettings>();
  light.skybox = sky;
  light.Apply();
  Draw();
  ExpectColor(At(0, -0.9f), {0, 1, 0, 1}, "below the horizon");
  EXPECT_GT(At(0, 0.9f).b, 0.6f) << "towards the top";
}

TEST_F(ShadingGlTest, GasFireQuadsStandAtTheirPivotsOnTheRing) {
  pv::SceneObject& fire = engine_.CreateObject("Fire");
  fire.SetActive(false);
  auto material = std::make_shared<render::Material>(GasFireShader());
  material->SetColor("_Color", Color::White());
  material->SetColor("_TipColor", Color::White());
  fire.AddComponent<render::MeshRenderer>(nullptr, material);
  auto& generator = fire.AddComponent<GasFireGenerator>();
  generator.segments = 4;
  generator.radius = 0.6f;
  generator.size = {0.3f, 0.8f};
  fire.SetActive(true);
  Draw();
  // The pivots of four segments: (0, 0, 0.6), (0.6, 0, 0), (0, 0, −0.6), (−0.6, 0, 0); seen from
  // the front, flames stand at x = −0.6, 0 and 0.6 with dark gaps between them.
  for (float x : {-0.6f, 0.f, 0.6f}) EXPECT_GT(At(x, 0.2f).r, 0.5f) << "a flame at x = " << x;
  for (float x : {-0.3f, 0.3f}) EXPECT_LT(At(x, 0.2f).r, 0.1f) << "a gap at x = " << x;
  EXPECT_LT(At(0.6f, -0.2f).r, 0.1f) << "nothing below the ring";
}

}  // namespace
}  // namespace palvex::tech_art
