// The lit shader's path for faceted meshes in plain colour (lighting worked out per vertex, no
// texture sampled) on a real GL context: a floor and boxes under the light, with fog and rim, look
// as they do lit pixel by pixel (a textured box beside them takes the general path both times).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "common/test_engine.h"
#include "common/unfaceted_mesh.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/render/camera.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/mesh_shapes.h"
#include "platform/render/render_system.h"
#include "platform/render/window_system.h"

namespace pv::render {
namespace {

TEST(FlatLitGlTest, PlainFacetedMeshesLitPerVertexLookAsLitPerPixel) {
  constexpr int kWidth = 135, kHeight = 240;  // within the test display
  pv::testing::TempDir data;
  Engine engine(EngineConfig{.headless = false, .headlessFrameTime = 1.0 / 60, .dataDirectory = data.path()});
  std::string error;
  ASSERT_NE(WindowSystem::Install(engine, {.title = "faceted", .width = kWidth, .height = kHeight, .vsync = false},
                                  error),
            nullptr)
      << "no GL window: " << error;
  RenderSystem& system = RenderSystem::Get(engine);
  system.environment().fog = {.enabled = true, .color = {0.8f, 0.85f, 0.9f, 1}, .start = 6, .end = 30};
  SceneObject& eye = engine.CreateObject("Camera");
  eye.transform().SetPosition({0, 3, -8});
  eye.transform().SetEulerAngles({18, 0, 0});
  eye.AddComponent<Camera>();
  std::vector<MeshRenderer*> renderers;
  auto add = [&](Vec3 position, Vec3 scale, Vec3 angles, Color color, std::shared_ptr<Texture> texture) {
    SceneObject& object = engine.CreateObject("Box");
    object.transform().SetPosition(position);
    object.transform().SetLocalScale(scale);
    object.transform().SetEulerAngles(angles);
    auto material = std::make_shared<Material>(Shader::Lit(), "Box");
    material->SetColor(color);
    if (texture) material->SetMainTexture(texture);
    renderers.push_back(&object.AddComponent<MeshRenderer>(shapes::Cube(), material));
  };
  add({0, -0.5f, 4}, {40, 1, 40}, {0, 0, 0}, {0.62f, 0.71f, 0.78f, 1}, nullptr);  // the floor
  add({-1.5f, 0.5f, 1}, {1, 1, 1}, {0, 30, 0}, {0.9f, 0.3f, 0.3f, 1}, nullptr);
  add({1.2f, 0.7f, 3}, {1.4f, 1.4f, 1.4f}, {10, -20, 5}, {1, 1, 1, 1},
      Texture::Solid(2, 2, 0xff40c060));
  add({0, 0.4f, 12}, {2, 0.8f, 2}, {0, 45, 0}, {0.3f, 0.5f, 0.9f, 1}, nullptr);  // in the fog
  auto frame = [&] {
    engine.RunFrame();
    std::optional<Image> image = system.renderer().ReadScreen();
    return image ? image->rgba : std::vector<std::uint8_t>{};
  };
  ASSERT_TRUE(renderers[0]->mesh()->faceted());
  // The first frame draws with the general variant and asks for the flat one, which the next frame
  // builds before it draws (the camera turns away and back: each frame is drawn whole).
  auto& backend = static_cast<GlRenderer&>(system.renderer());
  frame();
  std::size_t programs = backend.variantCount();
  eye.transform().SetEulerAngles({19, 0, 0});
  frame();
  EXPECT_EQ(backend.variantCount(), programs + 1) << "the flat variant";
  eye.transform().SetEulerAngles({18, 0, 0});
  std::vector<std::uint8_t> perVertex = frame();
  for (MeshRenderer* renderer : renderers) {
    renderer->SetMesh(pv::testing::Unfaceted(*renderer->mesh()));
    ASSERT_FALSE(renderer->mesh()->faceted());
  }
  std::vector<std::uint8_t> perPixel = frame();
  ASSERT_EQ(perVertex.size(), perPixel.size());
  ASSERT_FALSE(perVertex.empty());
  int worst = 0;
  std::size_t differing = 0;
  for (std::size_t i = 0; i < perVertex.size(); ++i) {
    int d = std::abs(int(perVertex[i]) - int(perPixel[i]));
    worst = std::max(worst, d);
    differing += d > 0;
  }
  EXPECT_LE(worst, 1) << differing << " channels differ";  // rounding only
}

}  // namespace
}  // namespace pv::render
