#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "common/test_engine.h"
#include "platform/engine/input.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/mesh_shapes.h"
#include "platform/render/null_renderer.h"
#include "platform/render/render_system.h"

namespace pv::render {
namespace {

// A camera over a textured cube, and a quad of screen triangles over them.
class FrameSkipTest : public ::testing::Test {
 protected:
  FrameSkipTest()
      : system(RenderSystem::Install(engine.engine(), std::make_unique<NullRenderer>(), {540, 960})),
        camera(engine->CreateObject("Camera").AddComponent<Camera>()),
        texture(Texture::Solid(2, 2, 0xff0000ff)),
        material(std::make_shared<Material>(Shader::Lit(), "Box")),
        mesh(shapes::Cube()),
        renderer(engine->CreateObject("Box").AddComponent<MeshRenderer>(mesh, material)),
        screenTexture(Texture::Solid(2, 2, 0xffffffff)) {
    camera.transform().SetPosition({0, 0, -5});
    material->SetMainTexture(texture);
    Vec2 a(10, 10), b(60, 10), c(60, 60);
    for (Vec2 p : {a, b, c}) screen.push_back({p, {0, 0}, Color::White()});
  }

  // Records and ends one frame as the Render phase does; true when it was drawn.
  bool Frame() {
    system.RenderCameras();
    ScreenBatch batch{.texture = screenTexture.get(), .firstVertex = 0, .vertexCount = 3, .clip = std::nullopt};
    system.DrawScreen(screen, {&batch, 1});
    system.EndFrame();
    return system.stats().drawn;
  }
  NullRenderer& backend() { return static_cast<NullRenderer&>(system.renderer()); }

  testing::TestEngine engine;
  RenderSystem& system;
  Camera& camera;
  std::shared_ptr<Texture> texture;
  std::shared_ptr<Material> material;
  std::shared_ptr<Mesh> mesh;
  MeshRenderer& renderer;
  std::shared_ptr<Texture> screenTexture;
  std::vector<ScreenVertex> screen;
};

TEST_F(FrameSkipTest, AFrameIsDrawnOnlyWhenSomethingInItChanged) {
  const std::uint8_t blue[4] = {0, 0, 255, 255};
  auto target = std::make_shared<RenderTexture>(4, 4);
  // What is drawn again: all of the cameras' picture, some of it (where objects changed, when a
  // picture is kept), the screen triangles (and the picture under them, when kept), or none (the
  // kept picture is shown again).
  enum Redraw { Whole, Objects, Screen, Shown };
  struct Case {
    const char* name;
    std::function<void()> change;
    Redraw redraw;
  } cases[] = {
      {"an object moved", [&] { renderer.transform().SetPosition({0, 1, 0}); }, Objects},
      {"the camera turned", [&] { camera.transform().SetEulerAngles({0, 10, 0}); }, Whole},
      {"a camera setting", [&] { camera.fieldOfView = 40; }, Whole},
      {"a material property", [&] { material->SetColor(Color{0, 1, 0, 1}); }, Objects},
      {"a material's texture changed in place", [&] { texture->WritePixels(0, 0, 1, 1, blue, 4); }, Objects},
      {"the mesh changed", [&] { mesh->SetColors(std::vector<Color>(size_t(mesh->vertexCount()), Color::White())); }, Objects},
      {"a renderer went away", [&] { renderer.SetEnabled(false); }, Objects},
      {"the light", [&] { system.environment().lightColor = Color{1, 0, 0, 1}; }, Whole},
      {"a global property", [&] { system.globals().SetFloat("_Wind", 2); }, Whole},
      {"a blit into a render texture", [&] { system.Blit(*texture, target.get()); }, Whole},
      {"a screen vertex", [&] { screen[0].color = Color{1, 1, 0, 1}; }, Screen},
      {"the screen texture changed in place", [&] { screenTexture->WritePixels(0, 0, 1, 1, blue, 4); }, Screen},
      {"marked dirty (input, a window event)", [&] { system.MarkDirty(); }, Shown},
      {"an object back, at no place (NaN)", [&] {
         renderer.SetEnabled(true);
         renderer.transform().SetPosition(Vec3(std::nanf("")));
       }, Whole},
  };
  ASSERT_TRUE(Frame()) << "the first frame";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(Frame()) << "nothing changed";
    int begun = backend().framesBegun();
    c.change();
    EXPECT_TRUE(Frame());
    EXPECT_EQ(backend().framesBegun(), begun + 1);
    if (c.redraw == Shown) continue;
    EXPECT_EQ(backend().frame().screenTriangles, 1);
    if (c.redraw != Screen) {
      ASSERT_EQ(backend().frame().views.size(), 1u) << "the cameras drew";
    }
    if (c.redraw == Whole) {
      EXPECT_FALSE(backend().frame().views[0].area) << "all of the picture";
    }
  }
  EXPECT_FALSE(Frame()) << "NaN where it was before is no change";
}

TEST_F(FrameSkipTest, TheKeptPictureServesFramesThatChangeLittle) {
  Frame();
  EXPECT_FALSE(backend().frame().keptViews) << "no kept picture before a frame changes only a little";
  // The first such frame is drawn whole into the kept picture; the next ones draw into it again
  // only around what changed.
  for (bool reused : {false, true}) {
    screen[0].color = Color{reused ? 1.f : 0.5f, 0, 0, 1};
    ASSERT_TRUE(Frame());
    EXPECT_TRUE(backend().frame().keptViews);
    EXPECT_TRUE(backend().frame().shownKept);
    EXPECT_EQ(system.stats().sceneReused, reused);
    ASSERT_EQ(backend().frame().views.size(), 1u);
    std::optional<PixelRect> changed = reused ? std::optional<PixelRect>(PixelRect{9, 9, 52, 52}) : std::nullopt;
    EXPECT_EQ(backend().frame().views[0].area, changed) << "the changed triangle's bounds, a pixel wider";
    EXPECT_TRUE(system.stats().kept);
    EXPECT_EQ(system.stats().changedArea, changed) << "what the window must show again";
  }
  // Input or a window event: the window may have lost its picture, so all of it is shown again.
  system.MarkDirty();
  ASSERT_TRUE(Frame());
  EXPECT_TRUE(system.stats().sceneReused);
  EXPECT_FALSE(system.stats().changedArea);
  // A small object moves: the cameras draw again only where the object was and is.
  Vec3 from = camera.WorldToScreenPoint({0, 0, 0}), to = camera.WorldToScreenPoint({0.5f, 0, 0});
  renderer.transform().SetPosition({0.5f, 0, 0});
  ASSERT_TRUE(Frame());
  EXPECT_TRUE(system.stats().sceneReused);
  ASSERT_EQ(backend().frame().views.size(), 1u);
  ASSERT_TRUE(backend().frame().views[0].area);
  const PixelRect& area = *backend().frame().views[0].area;
  for (Vec3 p : {from, to}) {
    EXPECT_TRUE(p.x > area.x && p.x < area.x + area.width && p.y > area.y && p.y < area.y + area.height);
  }
  EXPECT_LT(area.width * area.height * 4, 540 * 960) << "only around the object";
  // The camera moves: all of the picture is drawn again.
  camera.transform().SetPosition({0, 0, -6});
  ASSERT_TRUE(Frame());
  EXPECT_FALSE(system.stats().sceneReused);
  EXPECT_FALSE(backend().frame().views[0].area);
  // A new screen size makes the kept picture useless.
  system.SetScreenSize({600, 960}, 1);
  ASSERT_TRUE(Frame());
  EXPECT_FALSE(system.stats().sceneReused);
  EXPECT_FALSE(backend().frame().views[0].area);
}

// The windowed loop (real clock, paced) with nothing changing on screen: frames keep running and
// nothing is drawn; the first press after the idle spell is seen, and drawn, in the next frame.
TEST(IdleLoopTest, InputAfterAnIdleSpellIsSeenAndDrawnInTheNextFrame) {
  testing::TempDir data;
  EngineConfig windowed;
  windowed.headless = false;
  windowed.dataDirectory = data.path();
  Engine engine(windowed);
  RenderSystem& system = RenderSystem::Install(engine, std::make_unique<NullRenderer>(), {540, 960});
  auto& backend = static_cast<NullRenderer&>(system.renderer());
  engine.CreateObject("Camera").AddComponent<Camera>();
  engine.SetTargetFrameRate(120);
  engine.Run(2);
  int begun = backend.framesBegun();
  std::int64_t frame = engine.time().frameCount;
  engine.Run(12);
  EXPECT_EQ(engine.time().frameCount, frame + 12) << "the loop keeps running";
  EXPECT_EQ(backend.framesBegun(), begun) << "idle frames draw nothing";

  engine.input().FeedMouseButton(true, {100, 100});
  engine.RunFrame();
  EXPECT_TRUE(engine.input().pointerDown());
  EXPECT_TRUE(system.stats().drawn);
  EXPECT_EQ(backend.framesBegun(), begun + 1);
}

}  // namespace
}  // namespace pv::render
