// Texture stamping, the vertex-animation phase, two-colour materials and the UI gradient.
#include <gtest/gtest.h>

#include <set>

#include "common/test_engine.h"
#include "platform/canvas/image.h"
#include "platform/canvas/canvas_fixture.h"
#include "platform/engine/scene_object.h"
#include "platform/render/mesh_shapes.h"
#include "platform/render/null_renderer.h"
#include "platform/render/render_system.h"
#include "tech_art/shading/component_extensions.h"
#include "tech_art/shading/texture_renderer.h"
#include "tech_art/shading/ui_gradient.h"
#include "tech_art/shading/velmora_shader_colors.h"
#include "tech_art/shading/vertex_animation_shifter.h"

namespace palvex::tech_art {
namespace {

TEST(TextureStampingTest, StampsAreBlitsIntoItsOwnRenderTexture) {
  pv::testing::TestEngine engine;
  auto& system = pv::render::RenderSystem::Get(engine.engine());
  TextureRendererProps props;
  // The rectangle starts at (-2, 10) and is 8 wide and 4 high, so its centre is (2, 12). The
  // unequal sides make a mix-up of width and height show in the results.
  TextureRenderer stamper(system, {-2, 10, 8, 4}, props, 128);
  ASSERT_NE(stamper.Texture(), nullptr);
  EXPECT_EQ(stamper.Texture()->width(), 128);
  EXPECT_FALSE(stamper.Texture()->hasDepth());
  EXPECT_EQ(stamper.material().GetTexture("_BlendTex"), stamper.Texture());

  // The centre gives no offset; a stamp as wide as the rectangle gives 1 across it.
  EXPECT_EQ(stamper.CalculateST({2, 12}, 8), pv::Vec4(0, 0, 1, 2));
  // The offset is the distance from the centre over each side, (6 - 2) / 8 = 0.5 and (11 - 12) / 4
  // = -0.25; the scale is 2 / 8 and 2 / 4.
  EXPECT_EQ(stamper.CalculateST({6, 11}, 2), pv::Vec4(0.5f, -0.25f, 0.25f, 0.5f));

  auto& backend = static_cast<pv::render::NullRenderer&>(system.renderer());
  // Counted after construction, so that the difference belongs to Render alone.
  int before = backend.frame().blits;
  auto splat = pv::render::Texture::Solid(4, 4, 0xFF0000FFu);
  stamper.Render(splat, {6, 11}, 2, {1, 0, 0, 0.5f});
  EXPECT_EQ(backend.frame().blits, before + 1);
  EXPECT_EQ(stamper.material().GetTexture("_RenderTex"), splat);
  EXPECT_EQ(stamper.material().GetVector("_Texture_ST"), pv::Vec4(0.5f, -0.25f, 0.25f, 0.5f));
  EXPECT_EQ(stamper.material().GetColor("_Color"), (pv::Color{1, 0, 0, 0.5f}));

  // A weak pointer watches the target without keeping it alive. It expires once the stamper has
  // let go of it and its material no longer holds it as _BlendTex.
  std::weak_ptr<pv::render::RenderTexture> target = stamper.Texture();
  stamper.Dispose();
  EXPECT_TRUE(target.expired());
  stamper.Render(splat, {0, 0}, 1, pv::Color::White());  // nothing to draw into: nothing happens
  stamper.Clear(pv::Color::Black());
  EXPECT_EQ(backend.frame().blits, before + 1);
}

TEST(VertexAnimationShifterTest, EachInstanceGetsItsOwnPhaseInItsOwnMesh) {
  pv::testing::TestEngine engine;
  auto shared = pv::render::shapes::Cube();
  // Four different values, so that a write to the wrong component would show; the 7 in z is the
  // one that gets replaced.
  std::vector<pv::Vec4> channel(size_t(shared->vertexCount()), pv::Vec4(1, 2, 7, 4));
  shared->SetUVs(3, channel);
  std::set<float> phases;
  for (int i = 0; i < 8; ++i) {
    pv::SceneObject& object = engine->CreateObject("Animated");
    auto& renderer = object.AddComponent<pv::render::MeshRenderer>(shared, nullptr);
    // The object is active, so the shifter does its work while being added. The renderer with its
    // mesh has to be there already, as the shifter swaps that mesh for a copy.
    object.AddComponent<VertexAnimationShifter>();  // offset 0: random
    ASSERT_NE(renderer.mesh(), shared);
    const auto& uvs = renderer.mesh()->uv(3);
    for (const pv::Vec4& uv : uvs) {
      // One phase is shared by all vertices of a mesh; differing values would pull the mesh apart.
      EXPECT_EQ(uv.z, uvs[0].z);
      EXPECT_EQ(pv::Vec3(uv.x, uv.y, uv.w), pv::Vec3(1, 2, 4));
    }
    EXPECT_GE(uvs[0].z, 0);
    EXPECT_LE(uvs[0].z, 1000);
    EXPECT_EQ(uvs[0].z, std::floor(uvs[0].z));
    phases.insert(uvs[0].z);
  }
  // The phases are random whole numbers from 0 to 1000, so two of the eight may coincide; asking
  // for more than four distinct ones leaves room for that.
  EXPECT_GT(phases.size(), 4u);
  EXPECT_EQ(shared->uv(3), channel);

  // A set offset is kept; a mesh without the channel gets one.
  pv::SceneObject& plain = engine->CreateObject("Plain");
  // The offset has to be set before the shifter wakes, since it would take the default 0 as a
  // request for a random one.
  plain.SetActive(false);
  auto& renderer = plain.AddComponent<pv::render::MeshRenderer>(pv::render::shapes::Quad(), nullptr);
  plain.AddComponent<VertexAnimationShifter>().offset = 42;
  plain.SetActive(true);
  // Stops the test before the first element is read if the channel was not created. The new
  // channel is zero except for the phase in z.
  ASSERT_EQ(renderer.mesh()->uv(3).size(), size_t(renderer.mesh()->vertexCount()));
  EXPECT_EQ(renderer.mesh()->uv(3)[0], pv::Vec4(0, 0, 42, 0));
}

TEST(VelmoraShaderColorsTest, LerpClampsLerpUnclampedExtrapolatesAndMaterialsRoundTrip) {
  VelmoraShaderColors a({0, 0, 0, 1}, {1, 1, 1, 1}), b({1, 0, 0, 1}, {0, 1, 1, 1});
  EXPECT_EQ(VelmoraShaderColors::Lerp(a, b, 0.5f), VelmoraShaderColors({0.5f, 0, 0, 1}, {0.5f, 1, 1, 1}));
  EXPECT_EQ(VelmoraShaderColors::Lerp(a, b, 2), b);
  // At 2 the result is a + 2 * (b - a): the first colour's red goes from 0 to 2 and the second's
  // from 1 to -1. Channels equal in both ends stay as they are.
  EXPECT_EQ(VelmoraShaderColors::LerpUnclamped(a, b, 2), VelmoraShaderColors({2, 0, 0, 1}, {-1, 1, 1, 1}));
  pv::render::Material material(pv::render::Shader::Unlit());
  VelmoraShaderExtensions::SetColors(material, b);
  EXPECT_EQ(material.GetColor("_ColorBack"), b.back);
  EXPECT_EQ(VelmoraShaderExtensions::GetColors(material), b);
}

using UIGradientTest = pv::canvas::testing::CanvasTest;

TEST_F(UIGradientTest, DirectionZeroColoursByHeightFromTheClampedStart) {
  pv::SceneObject& box = Box("Box", root, {100, 100}, {200, 100});
  // The gradient's keys are opaque, so an alpha of 0.5 in the vertices must come from the image.
  box.AddComponent<pv::canvas::Image>().color = pv::Color::White().WithAlpha(0.5f);
  auto& gradient = box.AddComponent<UIGradient>();
  gradient.gradient.keys = {{0, {1, 0, 0, 1}}, {1, {0, 0, 1, 1}}};
  const auto& vertices = system.BuildDrawList().vertices();
  ASSERT_FALSE(vertices.empty());
  for (const auto& v : vertices) {
    // The box spans y from 100 to 200, so 150 separates its bottom vertices from its top ones.
    bool bottom = v.position.y < 150;
    // Bottom edge: the gradient at -1, clamped to its start; top edge: at 1, its end.
    EXPECT_EQ(pv::Color(v.color.r, v.color.g, v.color.b, 1), bottom ? pv::Color(1, 0, 0, 1) : pv::Color(0, 0, 1, 1));
    EXPECT_FLOAT_EQ(v.color.a, 0.5f);
  }
  // A quarter turn colours across instead: the middle of the rectangle is the gradient at 0.
  gradient.direction = pv::math::kPi / 2;
  // Across the rectangle the gradient is read at 2 * x - 1: x of 0.5 gives 0, pure red, and 0.75
  // gives 0.5, half red and half blue. The differing y values must have no effect.
  for (auto [uv, red] : {std::pair{pv::Vec2(0.5f, 0), 1.f}, std::pair{pv::Vec2(0.75f, 0.9f), 0.5f}}) {
    pv::Color c = gradient.ColorAt(uv);
    EXPECT_NEAR(c.r, red, 1e-5f);
    EXPECT_NEAR(c.b, 1 - red, 1e-5f);
  }
}

TEST(ComponentExtensionsTest, SetActiveShowsAndHidesTheObjectAndSkipsAnEmptyHandle) {
  pv::testing::TestEngine engine;
  auto& renderer = engine->CreateObject("Shown").AddComponent<pv::render::MeshRenderer>();
  SetActive(renderer, false);
  EXPECT_FALSE(renderer.sceneObject().activeSelf());
  SetActive(pv::HandleOf(renderer), true);
  EXPECT_TRUE(renderer.sceneObject().activeSelf());
  // Passes if the call returns without touching a renderer, as there is none behind the handle.
  SetActive(pv::Handle<pv::render::MeshRenderer>(), false);
}

}  // namespace
}  // namespace palvex::tech_art
