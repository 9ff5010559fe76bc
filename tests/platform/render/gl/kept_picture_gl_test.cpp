// The kept picture on a real GL context (a small window; under a virtual display with Mesa's
// software GL in ./test): a frame drawn again only where it changed must come out exactly as the
// same frame drawn whole, in the back buffer and on the window a player sees, whether the kept
// picture is an offscreen copy or the screen itself (a window that presents in part).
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
#include "platform/render/screen_draw.h"
#include "platform/render/window_system.h"
#include "window_pixels.h"

namespace pv::render {
namespace {

constexpr int kSize = 128;

std::size_t Differing(const auto& a, const auto& b) {
  std::size_t n = a.size() == b.size() ? 0 : std::max(a.size(), b.size());
  for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) n += a[i] != b[i];
  return n;
}

class KeptPictureGlTest : public ::testing::TestWithParam<bool> {};

TEST_P(KeptPictureGlTest, AFrameDrawnInPartLooksLikeTheSameFrameDrawnWhole) {
  pv::testing::TempDir data;
  Engine engine(EngineConfig{.headless = false, .headlessFrameTime = 1.0 / 60, .dataDirectory = data.path()});
  std::string error;
  WindowSystem* window = WindowSystem::Install(
      engine, {.title = "kept", .width = kSize, .height = kSize, .vsync = false, .presentInPart = GetParam()}, error);
  ASSERT_NE(window, nullptr) << "no GL window: " << error;
  if (GetParam() && !window->window().presentsInPart()) GTEST_SKIP() << "this display cannot present in part";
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
  // A see-through panel of screen triangles over part of the picture, drawn where the canvas draws.
  std::vector<ScreenVertex> panel;
  Color tint{1, 1, 1, 0.5f};
  for (Vec2 p : {Vec2(10, 10), Vec2(80, 10), Vec2(80, 50), Vec2(10, 10), Vec2(80, 50), Vec2(10, 50)}) {
    panel.push_back({p, {0, 0}, tint});
  }
  engine.AddHook(FramePhase::Render, [&] {
    ScreenBatch batch{.texture = nullptr, .firstVertex = 0, .vertexCount = panel.size(), .clip = std::nullopt};
    system.DrawScreen(panel, {&batch, 1});
  }, kCanvasRenderOrder);
  // One whole frame of the loop, presented as the window presents it.
  auto frame = [&] {
    engine.RunFrame();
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
    ASSERT_EQ(system.stats().sceneReused, step > 1);
  }
  small->SetPosition({0, 0.25f, 0.5f});
  std::vector<std::uint8_t> inPart = frame();
  ASSERT_TRUE(system.stats().sceneReused) << "drawn in part";
  ASSERT_TRUE(system.stats().changedArea) << "presented in part";
  std::optional<std::vector<unsigned long>> shownInPart = testing::WindowPixels(window->window().sdl(), kSize, kSize);
  // The same frame, drawn whole: a blit into a render texture makes the next frame draw everything.
  auto target = std::make_shared<RenderTexture>(4, 4);
  system.Blit(*Texture::Solid(1, 1, 0xffffffff), target.get());
  std::vector<std::uint8_t> whole = frame();
  ASSERT_FALSE(system.stats().sceneReused);
  EXPECT_EQ(Differing(inPart, whole), 0u) << "in the back buffer";
  if (!shownInPart) return;  // another display than X11's: its window cannot be read back
  std::optional<std::vector<unsigned long>> shownWhole = testing::WindowPixels(window->window().sdl(), kSize, kSize);
  ASSERT_TRUE(shownWhole);
  EXPECT_EQ(Differing(*shownInPart, *shownWhole), 0u) << "on the window";
  // What the window shows is the picture drawn.
  std::vector<unsigned long> drawn;
  for (std::size_t i = 0; i + 3 < whole.size(); i += 4) {
    drawn.push_back((unsigned long)whole[i] << 16 | (unsigned long)whole[i + 1] << 8 | whole[i + 2]);
  }
  EXPECT_EQ(Differing(*shownWhole, drawn), 0u) << "the window shows the frame";
}

INSTANTIATE_TEST_SUITE_P(KeptPicture, KeptPictureGlTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "TheScreen" : "AnOffscreenCopy"; });

}  // namespace
}  // namespace pv::render
