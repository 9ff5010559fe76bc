// The kept picture on a real GL context (a small window; under a virtual display with Mesa's
// software GL in ./test): a frame drawn again only where it changed must come out exactly as the
// same frame drawn whole.
#include <gtest/gtest.h>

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

namespace pv::render {
namespace {

constexpr int kSize = 128;

TEST(KeptPictureGlTest, AFrameDrawnInPartLooksLikeTheSameFrameDrawnWhole) {
  testing::TempDir data;
  Engine engine(EngineConfig{.headless = false, .headlessFrameTime = 1.0 / 60, .dataDirectory = data.path()});
  std::string error;
  ASSERT_NE(WindowSystem::Install(engine, {.title = "kept", .width = kSize, .height = kSize, .vsync = false}, error),
            nullptr)
      << "no GL window: " << error;
  RenderSystem& system = RenderSystem::Get(engine);
  SceneObject& eye = engine.CreateObject("Camera");
  eye.transform().SetPosition({0, 1, -6});
  eye.transform().SetEulerAngles({10, 0, 0});
  eye.AddComponent<Camera>();  // clears to the sky, drawn behind the cubes
  auto add = [&](const char* name, Vec3 position, float size, Color color, const std::shared_ptr<const Shader>& shader) {
    SceneObject& object = engine.CreateObject(name);
    object.transform().SetPosition(position);
    auto material = std::make_shared<Material>(shader, name);
    material->SetColor(color);
    object.AddComponent<MeshRenderer>(shapes::Cube(size), material);
    return &object.transform();
  };
  add("Big", {0, 0, 2}, 2.5f, {0.9f, 0.4f, 0.2f, 1}, Shader::Lit());
  add("Glass", {-0.8f, 0.3f, 0}, 0.8f, {0.2f, 0.6f, 1, 0.5f}, Shader::UnlitTransparent());
  Transform* small = add("Small", {-0.6f, 0.2f, 0.5f}, 0.5f, {0.2f, 0.8f, 0.3f, 1}, Shader::Lit());
  // A see-through panel of screen triangles over part of the picture.
  std::vector<ScreenVertex> panel;
  Color tint{1, 1, 1, 0.5f};
  for (Vec2 p : {Vec2(10, 10), Vec2(80, 10), Vec2(80, 50), Vec2(10, 10), Vec2(80, 50), Vec2(10, 50)}) {
    panel.push_back({p, {0, 0}, tint});
  }
  auto frame = [&] {
    system.RenderCameras();
    ScreenBatch batch{.texture = nullptr, .firstVertex = 0, .vertexCount = panel.size(), .clip = std::nullopt};
    system.DrawScreen(panel, {&batch, 1});
    system.EndFrame();
    std::optional<Image> image = system.renderer().ReadScreen();
    return image ? image->rgba : std::vector<std::uint8_t>{};
  };
  frame();
  // The small cube moves (behind the glass, in front of the big cube, under the panel); the panel
  // fades. From the second such frame on, each is drawn only where it changed.
  for (int step = 1; step <= 3; ++step) {
    small->SetPosition({-0.6f + 0.15f * float(step), 0.2f, 0.5f});
    panel[0].color.a = 0.5f + 0.1f * float(step);
    frame();
  }
  small->SetPosition({0, 0.25f, 0.5f});
  std::vector<std::uint8_t> inPart = frame();
  ASSERT_TRUE(system.stats().sceneReused) << "drawn in part";
  // The same frame, drawn whole: a blit into a render texture makes the next frame draw everything.
  auto target = std::make_shared<RenderTexture>(4, 4);
  system.Blit(*Texture::Solid(1, 1, 0xffffffff), target.get());
  std::vector<std::uint8_t> whole = frame();
  ASSERT_FALSE(system.stats().sceneReused);
  ASSERT_EQ(inPart.size(), whole.size());
  std::size_t differing = 0;
  for (std::size_t i = 0; i < whole.size(); ++i) differing += inPart[i] != whole[i];
  EXPECT_EQ(differing, 0u);
}

}  // namespace
}  // namespace pv::render
