// LightSettings and the vignette in the headless engine: the globals and keywords they write, the
// band's object and material, and what happens without a camera.
#include <gtest/gtest.h>

#include "common/test_engine.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_system.h"
#include "tech_art/shading/light_settings.h"
#include "tech_art/shading/shading_shaders.h"
#include "tech_art/shading/vignette_renderer.h"

namespace palvex::tech_art {
namespace {

// The tests set up components on objects in a headless engine and read back what they wrote to the
// render system's globals, its environment and the vignette's material. No pixels are drawn or
// compared. Objects are mostly built inactive, given their fields and then activated, because
// waking is when the components apply their values. The vignette tests extend this fixture with a
// helper that builds a camera in that way.
class ShadingTest : public ::testing::Test {
 protected:
  pv::render::PropertySet& globals() { return pv::render::RenderSystem::Get(engine.engine()).globals(); }
  pv::render::Environment& environment() { return pv::render::RenderSystem::Get(engine.engine()).environment(); }
  pv::testing::TestEngine engine;
};

TEST_F(ShadingTest, LightSettingsWriteEveryGlobalAndSwitchTheKeywords) {
  struct Case {
    bool withLut;
    bool screenSpaceFog;
  };
  // Both cases run in one engine, so the second also shows that the keywords switch on after
  // having been off.
  for (Case c : {Case{false, false}, Case{true, true}}) {
    SCOPED_TRACE(c.withLut);
    pv::SceneObject& object = engine->CreateObject("Light");
    // Kept inactive while the fields are filled in; otherwise the component would wake with its
    // defaults as soon as it was added.
    object.SetActive(false);
    object.transform().SetLocalRotation(pv::math::Euler(90, 0, 0));  // forward points down
    auto& light = object.AddComponent<LightSettings>();
    light.shadowDistance = 30;
    light.useCustomSpecDir = true;
    light.fogStart = 0.25f;
    light.fogLength = 3;
    light.fogTopColor = {1, 0, 0, 1};
    light.lutColors = 16;
    light.screenSpaceFog = c.screenSpaceFog;
    // A table for 16 colours is 16 slices of 16 by 16 texels side by side, hence 256 by 16.
    if (c.withLut) light.lut = pv::render::Texture::Solid(256, 16, 0xFFFFFFFFu);
    if (c.withLut) light.skybox = std::make_shared<pv::render::Material>(SkyboxShader());
    object.SetActive(true);  // wakes and applies

    EXPECT_EQ(globals().IsKeywordEnabled("LUT"), c.withLut);
    // Without a table both sides are null, so this also checks that no texture is left in the
    // global.
    EXPECT_EQ(globals().GetTexture("_ColorGrade_LUT"), light.lut);
    EXPECT_EQ(globals().IsKeywordEnabled("SCREENSPACE_FOG"), c.screenSpaceFog);
    // The fog values are written either way.
    EXPECT_FLOAT_EQ(globals().GetFloat("_FogStart"), 0.25f);
    EXPECT_FLOAT_EQ(globals().GetFloat("_FogLength"), 3);
    EXPECT_EQ(globals().GetColor("_FogTopColor"), (pv::Color{1, 0, 0, 1}));
    EXPECT_FLOAT_EQ(globals().GetFloat("_ShadowDistance"), 30);
    EXPECT_FLOAT_EQ(environment().shadowDistance, 30);  // the quality setting too
    EXPECT_EQ(environment().skybox, light.skybox);
    EXPECT_FLOAT_EQ(globals().GetFloat("_UseCustomSpecDir"), 1);
    EXPECT_FLOAT_EQ(globals().GetFloat("_LutColors"), 16);
    pv::Vec4 spec = globals().GetVector("_SpecDir");
    // The written direction is the negated forward: forward is (0, −1, 0) here, which gives (0, 1,
    // 0).
    EXPECT_NEAR(spec.y, 1, 1e-5f);
    EXPECT_EQ(spec.w, 0);

    // Turning the object refreshes the specular direction at the end of the frame.
    object.transform().SetLocalRotation(pv::math::Identity());
    // Apply is not called again; running the frame has to be enough.
    engine.Frames(1);
    // Without rotation forward is +z, so the negated direction has z = −1.
    EXPECT_NEAR(globals().GetVector("_SpecDir").z, -1, 1e-5f);
    // Removes this case's settings before the next case creates its own. The skybox check after it
    // tells something only in the second case, as the first never sets a sky.
    engine->DestroyImmediate(object);
    EXPECT_EQ(environment().skybox, nullptr);  // the sky goes with the settings' scene
  }
}

class VignetteTest : public ShadingTest {
 protected:
  // The camera with its near plane and aspect, and the vignette's fields, must be in place before
  // activation, since the band and its material are built from them on waking. Each call adds
  // another camera object to the same engine.
  VignetteRenderer& MakeVignette(float aspect, float transparency = 1) {
    pv::SceneObject& object = engine->CreateObject("Camera");
    object.SetActive(false);
    auto& camera = object.AddComponent<pv::render::Camera>();
    camera.nearClip = 0.5f;
    camera.SetAspect(aspect);
    auto& vignette = object.AddComponent<VignetteRenderer>();
    vignette.transparency = transparency;
    vignette.width = 0.2f;
    vignette.tint = {0, 0, 0.5f, 1};
    object.SetActive(true);
    return vignette;
  }
};

TEST_F(VignetteTest, TheBandIsAChildBeyondTheNearPlaneWithItsMaterial) {
  // 0.5625 is 9 / 16, a portrait screen.
  VignetteRenderer& vignette = MakeVignette(0.5625f);
  ASSERT_NE(vignette.root(), nullptr);
  pv::SceneObject& band = *vignette.root();
  EXPECT_EQ(band.name(), "Vignette");
  // As a child of the camera's object the band moves and turns with the view.
  EXPECT_EQ(band.transform().parent(), &vignette.transform());
  // The near plane is at 0.5, so a band at 0.6 is not clipped away.
  EXPECT_EQ(band.transform().localPosition(), pv::Vec3(0, 0, 0.6f));
  const pv::render::MeshRenderer& renderer = *band.GetComponent<pv::render::MeshRenderer>();
  EXPECT_EQ(renderer.material(), vignette.material());
  const pv::render::Material& m = *vignette.material();
  EXPECT_EQ(m.renderQueue(), 4000);
  EXPECT_FLOAT_EQ(m.GetFloat("_Ratio"), 0.5625f);
  // A flag stored as a float: 1 for this portrait aspect, 0 once the width exceeds the height.
  EXPECT_FLOAT_EQ(m.GetFloat("_Vertical"), 1);
  EXPECT_FLOAT_EQ(m.GetFloat("_Width"), 0.2f);
  EXPECT_FLOAT_EQ(m.GetFloat("_Transparency"), 1);
  EXPECT_EQ(m.GetColor("_Tint"), (pv::Color{0, 0, 0.5f, 1}));
  EXPECT_EQ(m.GetFloat("_BlendSrc"), float(BlendFactor::SrcAlpha));
  EXPECT_EQ(m.GetFloat("_BlendDst"), float(BlendFactor::OneMinusSrcAlpha));
}

TEST_F(VignetteTest, AspectOneIsVerticalAndOnlyZeroTransparencyHides) {
  // The boundary case: a square view counts as vertical, and 1.5 on the next line does not.
  EXPECT_FLOAT_EQ(MakeVignette(1).material()->GetFloat("_Vertical"), 1);
  EXPECT_FLOAT_EQ(MakeVignette(1.5f).material()->GetFloat("_Vertical"), 0);
  // Zero set before waking builds the band but leaves it switched off; the calls below change the
  // value on a live one.
  EXPECT_FALSE(MakeVignette(1, 0).root()->activeSelf());
  VignetteRenderer& vignette = MakeVignette(1);
  vignette.SetTransparency(0);
  EXPECT_FALSE(vignette.root()->activeSelf());
  // Even a barely visible value turns the band back on, so the test is for exactly zero and not
  // for a small threshold.
  vignette.SetTransparency(0.001f);
  EXPECT_TRUE(vignette.root()->activeSelf());
  EXPECT_FLOAT_EQ(vignette.material()->GetFloat("_Transparency"), 0.001f);
}

TEST_F(VignetteTest, TheFrameMeshHasOuterAndInnerCopiesOfEachCorner) {
  auto mesh = VignetteRenderer::CreateMesh();
  // Four corners, each stored twice.
  ASSERT_EQ(mesh->vertexCount(), 8);
  for (int i = 0; i < 8; i += 2) {
    // The two copies share a position, so the UV alone tells them apart: 0 on the even vertex, 1
    // on the odd one.
    EXPECT_EQ(mesh->vertices()[i], mesh->vertices()[i + 1]);
    EXPECT_EQ(mesh->uv(0)[i], pv::Vec4(0));
    EXPECT_EQ(mesh->uv(0)[i + 1], pv::Vec4(1));
  }
  // Four sides of two triangles each make 8 triangles, or 24 indices.
  EXPECT_EQ(mesh->triangles().size(), 24u);
}

TEST_F(VignetteTest, WithoutACameraItLogsAndDrawsNothing) {
  // Must exist before the component is added: the object is already active, so the error is logged
  // during AddComponent.
  pv::LogCapture log;
  auto& vignette = engine->CreateObject("NoCamera").AddComponent<VignetteRenderer>();
  EXPECT_EQ(vignette.root(), nullptr);
  EXPECT_EQ(log.Count(pv::LogLevel::Error, "no camera"), 1);
  vignette.SetTransparency(0);  // harmless
}

}  // namespace
}  // namespace palvex::tech_art
