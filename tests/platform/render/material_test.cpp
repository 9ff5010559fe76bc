/*
 * Checks how materials keep named values, keywords and a render queue, and how the queue and the
 * distance order a frame's draws. Most of it works on property objects alone, with no engine. The
 * draw-order test builds a scene of quads over the null renderer, runs the cameras by hand and
 * reads back the material names recorded for the frame, which is why each material there carries a
 * name of its own.
 */
#include <gtest/gtest.h>

#include "common/test_engine.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/mesh_shapes.h"
#include "platform/render/null_renderer.h"
#include "platform/render/render_system.h"
#include "platform/engine/scene_object.h"

namespace pv::render {
namespace {

TEST(MaterialTest, StoresNamedPropertiesByKind) {
  Material material(Shader::Lit(), "Line");
  auto texture = Texture::Solid(2, 2, 0xff0000ff);
  material.SetFloat("_Width", 0.25f);
  material.SetVector("_MainTexScrollSpeed", {1, 2, 3, 4});
  material.SetColor("_ColorBack", Color{0.1f, 0.2f, 0.3f, 0.4f});
  material.SetTexture("_BlendTex", texture);
  material.SetColor(Color{0, 1, 0, 1});

  EXPECT_FLOAT_EQ(material.GetFloat("_Width"), 0.25f);
  EXPECT_EQ(material.GetVector("_MainTexScrollSpeed"), Vec4(1, 2, 3, 4));
  EXPECT_EQ(material.GetColor("_ColorBack"), (Color{0.1f, 0.2f, 0.3f, 0.4f}));
  EXPECT_EQ(material.GetVector("_ColorBack"), Vec4(0.1f, 0.2f, 0.3f, 0.4f));  // colours are vectors
  EXPECT_EQ(material.GetTexture("_BlendTex"), texture);
  EXPECT_EQ(material.color(), (Color{0, 1, 0, 1}));

  // Missing names and other kinds read as the fallback.
  EXPECT_FLOAT_EQ(material.GetFloat("_Missing", 7), 7);
  EXPECT_FLOAT_EQ(material.GetFloat("_BlendTex", 3), 3);
  EXPECT_EQ(material.GetTexture("_Width"), nullptr);
  EXPECT_FALSE(material.HasProperty("_Missing"));

  // Overwriting changes the kind; copies are independent.
  material.SetFloat("_ColorBack", 1);
  Material copy = material;
  copy.SetFloat("_Width", 9);
  EXPECT_FLOAT_EQ(material.GetFloat("_ColorBack"), 1);
  EXPECT_FLOAT_EQ(material.GetFloat("_Width"), 0.25f);
}

TEST(MaterialTest, KeywordsAndRenderQueue) {
  Material material(Shader::UnlitTransparent());
  EXPECT_EQ(material.renderQueue(), kTransparentQueue);
  material.SetRenderQueue(kOverlayQueue);
  EXPECT_EQ(material.renderQueue(), kOverlayQueue);
  // A negative queue lifts the override, so the queue of the shader applies again.
  material.SetRenderQueue(-1);
  EXPECT_EQ(material.renderQueue(), kTransparentQueue);

  material.EnableKeyword("LUT");
  material.SetKeyword("SCREENSPACE_FOG", true);
  // Switching a keyword off removes it, and disabling one that was never set adds nothing, so LUT
  // alone is counted below.
  material.SetKeyword("SCREENSPACE_FOG", false);
  material.DisableKeyword("NEVER_SET");
  EXPECT_TRUE(material.IsKeywordEnabled("LUT"));
  EXPECT_FALSE(material.IsKeywordEnabled("SCREENSPACE_FOG"));
  EXPECT_EQ(material.keywords().size(), 1u);

  EXPECT_THROW(material.SetShader(nullptr), std::invalid_argument);
  EXPECT_EQ(Shader::FindBuiltin("Palvex/Lit"), Shader::Lit());
  EXPECT_EQ(Shader::FindBuiltin("Palvex/Nope"), nullptr);
}

// Opaque queues draw front to back (less overdraw), see-through ones back to front (correct blending),
// lower queues first.
TEST(MaterialTest, DrawOrderFollowsQueueThenDistance) {
  testing::TestEngine engine;
  // The system is installed with this backend, which is what makes the cast to NullRenderer
  // further down valid.
  RenderSystem::Install(engine.engine(), std::make_unique<NullRenderer>());
  engine->CreateObject("Camera").AddComponent<Camera>();
  auto mesh = shapes::Quad();
  // A queue of -1 leaves the shader's own queue in force. The quads share one mesh but not a
  // material, so the recorded names tell them apart.
  auto put = [&](std::string name, std::shared_ptr<const Shader> shader, float z, int queue = -1) {
    auto material = std::make_shared<Material>(std::move(shader), name);
    material->SetRenderQueue(queue);
    SceneObject& object = engine->CreateObject(name);
    object.transform().SetPosition({0, 0, z});
    object.AddComponent<MeshRenderer>(mesh, material);
  };
  // The quads are created out of drawing order, so creation order cannot pass for sorting. The
  // background is the farthest, at 50, and still has to come first because its queue is lower.
  put("glassFar", Shader::UnlitTransparent(), 20);
  put("solidFar", Shader::Lit(), 20);
  put("glassNear", Shader::UnlitTransparent(), 5);
  put("solidNear", Shader::Lit(), 5);
  put("background", Shader::Unlit(), 50, kBackgroundQueue);

  RenderSystem& system = RenderSystem::Get(engine.engine());
  // These two calls take the place of an engine frame; the record is read after the frame has
  // ended.
  system.RenderCameras();
  system.EndFrame();
  auto& backend = static_cast<NullRenderer&>(system.renderer());
  EXPECT_EQ(backend.frame().materials,
            (std::vector<std::string>{"background", "solidNear", "solidFar", "glassFar", "glassNear"}));
  EXPECT_EQ(system.stats().draws, 5);
}

// A bare PropertySet needs no shader and takes the same float, colour and keyword calls as a
// material.
TEST(MaterialTest, GlobalsKeepPropertiesAndKeywords) {
  PropertySet globals;
  globals.SetFloat("_FogStart", 3);
  globals.SetColor("_FogTopColor", Color::Black());
  globals.SetKeyword("LUT", true);
  EXPECT_FLOAT_EQ(globals.GetFloat("_FogStart"), 3);
  EXPECT_EQ(globals.GetColor("_FogTopColor"), Color::Black());
  EXPECT_TRUE(globals.IsKeywordEnabled("LUT"));
}

}  // namespace
}  // namespace pv::render
