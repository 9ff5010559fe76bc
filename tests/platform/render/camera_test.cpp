/*
 * Tests cameras and the render system against a null backend whose record of the last frame
 * (views, draw counts, materials) is inspected in place of a picture. The geometry tests call the
 * camera's ray and point conversions directly, while the drawing tests run a frame through
 * DrawnViews and then read its labels or the backend's record. The fixture installs a 540 by 960
 * screen, from which the expected pixel and aspect numbers follow. The last test leaves that out
 * to see what is installed by default.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/test_engine.h"
#include "platform/engine/scene_object.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/mesh_shapes.h"
#include "platform/render/null_renderer.h"
#include "platform/render/render_system.h"

namespace pv::render {
namespace {

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class CameraTest : public ::testing::Test {
 protected:
  // Installing comes before any camera is added, because the first use of the render system
  // installs a headless one and a later Install throws.
  CameraTest() {
    RenderSystem::Install(engine.engine(), std::make_unique<NullRenderer>(), {540, 960});
  }
  Camera& AddCamera(std::string name, float depth) {
    auto& camera = engine->CreateObject(std::move(name)).AddComponent<Camera>();
    camera.depth = depth;
    return camera;
  }
  // The cast holds because the constructor installed a NullRenderer for this engine.
  NullRenderer& backend() { return static_cast<NullRenderer&>(RenderSystem::Get(engine.engine()).renderer()); }
  // Runs one complete frame and returns the view labels, which are the camera objects' names, in
  // the order drawn. Some tests ignore the result and call it just to refresh backend().frame().
  std::vector<std::string> DrawnViews() {
    RenderSystem& system = RenderSystem::Get(engine.engine());
    system.RenderCameras();
    system.EndFrame();
    std::vector<std::string> labels;
    for (auto& view : backend().frame().views) labels.push_back(view.label);
    return labels;
  }

  testing::TestEngine engine;
};

TEST_F(CameraTest, PerspectiveRaysStartOnTheNearPlaneFromTheBottomLeftOrigin) {
  Camera& camera = AddCamera("Main", 0);
  camera.transform().SetPosition({1, 2, -10});  // looking along +Z
  // At 90 degrees the near plane's half height equals its distance, since tan 45 is 1: here 0.5 up
  // and 0.5 * 0.5625 = 0.28125 sideways.
  camera.fieldOfView = 90;
  camera.nearClip = 0.5f;
  float aspect = 540.f / 960.f;

  Ray centre = camera.ScreenPointToRay({270, 480});
  ExpectNear(centre.origin, {1, 2, -9.5f});
  ExpectNear(centre.direction, {0, 0, 1});

  // Pixel (0, 0) is the bottom-left corner: the ray leans left and down; at fov 90 the corner of the
  // near plane is (aspect, 1) × near away from the axis.
  Ray corner = camera.ScreenPointToRay({0, 0});
  ExpectNear(corner.origin, {1 - aspect * 0.5f, 2 - 0.5f, -9.5f});
  ExpectNear(corner.direction, glm::normalize(Vec3(-aspect, -1, 1)));
  Ray top = camera.ScreenPointToRay({540, 960});
  EXPECT_GT(top.direction.x, 0);
  EXPECT_GT(top.direction.y, 0);

  // Round trip through the screen.
  Vec3 world(3, -1, 5);
  // The z of a screen point is the distance along the view axis from the camera itself, not from
  // the near plane: 5 - (-10) = 15. ScreenToWorldPoint needs it to find the way back.
  Vec3 screen = camera.WorldToScreenPoint(world);
  EXPECT_NEAR(screen.z, 15, 1e-3f);
  ExpectNear(camera.ScreenToWorldPoint(screen), world);
}

TEST_F(CameraTest, OrthographicRaysAreParallelAndFollowTheRotation) {
  Camera& camera = AddCamera("Top", 0);
  camera.projection = Projection::Orthographic;
  // Half the visible height, so the view spans z from -5 to 5 and x from -2.8125 to 2.8125.
  camera.orthographicSize = 5;
  camera.transform().SetPosition({0, 10, 0});
  camera.transform().SetEulerAngles({90, 0, 0});  // looking straight down; screen up is world +Z
  float halfWidth = 5 * 540.f / 960.f;

  // Only the origin varies with the pixel. Each ray starts 0.3 below the camera, at y = 9.7, which
  // is the near distance of a camera whose nearClip is left alone.
  struct Case {
    Vec2 point;
    Vec3 origin;
  } cases[] = {
      {{270, 480}, {0, 10 - 0.3f, 0}},
      {{0, 0}, {-halfWidth, 10 - 0.3f, -5}},
      {{540, 960}, {halfWidth, 10 - 0.3f, 5}},
  };
  for (const Case& c : cases) {
    Ray ray = camera.ScreenPointToRay(c.point);
    ExpectNear(ray.origin, c.origin);
    ExpectNear(ray.direction, {0, -1, 0});
  }
}

TEST_F(CameraTest, ViewportAndTargetTextureSetThePixelRect) {
  Camera& camera = AddCamera("Inset", 0);
  // Fractions of the target as x, y, width and height: half of 540 is 270 and a quarter of 960 is
  // 240.
  camera.viewport = {0.5f, 0, 0.5f, 0.25f};
  EXPECT_EQ(camera.pixelRect(), (Rect{270, 0, 270, 240}));
  EXPECT_FLOAT_EQ(camera.aspect(), 270.f / 240.f);
  // A ray through the inset's centre goes straight ahead.
  ExpectNear(camera.ScreenPointToRay({405, 120}).direction, {0, 0, 1});

  // The same fractions now apply to the texture: 128 by 64 gives a 64 by 16 rect starting at x =
  // 64.
  camera.targetTexture = std::make_shared<RenderTexture>(128, 64);
  EXPECT_EQ(camera.pixelRect(), (Rect{64, 0, 64, 16}));
  // An explicit aspect wins over the 64 / 16 = 4 that the rect would give.
  camera.SetAspect(2);
  EXPECT_FLOAT_EQ(camera.aspect(), 2);
}

TEST_F(CameraTest, CamerasDrawInAscendingDepthAndOnlyWhileActive) {
  // Each draws over the last without clearing its colour, so every one of them shows.
  for (Camera* camera : {&AddCamera("Ui", 10), &AddCamera("Game", -1), &AddCamera("Panel", 2), &AddCamera("SameDepthAsPanel", 2)}) {
    camera->clearMode = ClearMode::DepthOnly;
  }
  Camera& game = *engine->scenes().activeScene().Find("Game")->GetComponent<Camera>();
  // Panel and SameDepthAsPanel tie at depth 2 and keep their creation order, which is the order of
  // the braced list above.
  EXPECT_EQ(DrawnViews(), (std::vector<std::string>{"Game", "Panel", "SameDepthAsPanel", "Ui"}));

  game.SetEnabled(false);
  EXPECT_EQ(DrawnViews(), (std::vector<std::string>{"Panel", "SameDepthAsPanel", "Ui"}));
  game.SetEnabled(true);
  // Depth is a plain field, so a change to it has to show in the next frame without any call to
  // announce it.
  game.depth = 20;
  EXPECT_EQ(DrawnViews().back(), "Game");

  engine->DestroyImmediate(game.sceneObject());
  EXPECT_EQ(DrawnViews().size(), 3u);
}

// A camera that a later one paints over completely (same target, a covering viewport, cleared to a
// sky or a colour) draws nothing.
TEST_F(CameraTest, ACameraPaintedOverByALaterOneIsSkipped) {
  AddCamera("Backdrop", -1);
  Camera& game = AddCamera("Game", 0);
  // Game covers Backdrop with the settings a new camera has; the steps below each take away one
  // condition for skipping.
  EXPECT_EQ(DrawnViews(), (std::vector<std::string>{"Game"}));

  for (ClearMode keeps : {ClearMode::DepthOnly, ClearMode::Nothing}) {
    game.clearMode = keeps;
    EXPECT_EQ(DrawnViews(), (std::vector<std::string>{"Backdrop", "Game"}));
  }
  // Clearing to a colour would hide the backdrop again, so the smaller viewport is the only reason
  // left to draw it.
  game.clearMode = ClearMode::Color;
  game.viewport = {0, 0.25f, 1, 0.75f};  // a band of the screen is still the backdrop's
  EXPECT_EQ(DrawnViews(), (std::vector<std::string>{"Backdrop", "Game"}));
  // Full viewport again, which leaves the different target as the only reason.
  game.viewport = {0, 0, 1, 1};
  game.targetTexture = std::make_shared<RenderTexture>(64, 64, false, "picture");
  EXPECT_EQ(DrawnViews(), (std::vector<std::string>{"Backdrop", "Game"}));
}

TEST_F(CameraTest, MainCameraIsTheFirstTaggedOne) {
  EXPECT_EQ(Camera::main(engine.engine()), nullptr);
  // Created first and at a lower depth, yet not chosen: the tag decides.
  AddCamera("Other", 0);
  Camera& main = AddCamera("Main", 1);
  main.sceneObject().SetTag("MainCamera");
  EXPECT_EQ(Camera::main(engine.engine()), &main);
}

TEST_F(CameraTest, CullingMaskPicksLayers) {
  Camera& camera = AddCamera("Main", 0);
  auto material = std::make_shared<Material>(Shader::Lit(), "M");
  auto mesh = shapes::Cube();
  engine->CreateObject("Default").AddComponent<MeshRenderer>(mesh, material);
  SceneObject& onFive = engine->CreateObject("Layer5");
  onFive.SetLayer(5);
  onFive.AddComponent<MeshRenderer>(mesh, material);
  SceneObject& hidden = engine->CreateObject("Hidden");
  hidden.AddComponent<MeshRenderer>(mesh, material);
  hidden.SetActive(false);

  DrawnViews();
  // Three renderers exist, but the one on the inactive object is not drawn.
  EXPECT_EQ(backend().frame().views.at(0).draws, 2);
  // Bit n of the mask admits layer n, so only the object on layer 5 passes.
  camera.cullingMask = 1u << 5;
  DrawnViews();
  EXPECT_EQ(backend().frame().views.at(0).draws, 1);
}

// Renderers switched on and off in any order (a batcher turns thousands off at once) are each drawn
// while enabled, once, and never after they are gone.
TEST_F(CameraTest, RenderersAreDrawnExactlyWhileEnabled) {
  AddCamera("Main", 0);
  auto mesh = shapes::Cube();
  std::vector<SceneObject*> objects;
  for (int i = 0; i < 6; ++i) {
    SceneObject& object = engine->CreateObject("R" + std::to_string(i));
    // A material name of its own for each object lets the frame's record tell which renderers were
    // drawn, and how often.
    object.AddComponent<MeshRenderer>(mesh, std::make_shared<Material>(Shader::Lit(), "M" + std::to_string(i)));
    objects.push_back(&object);
  }
  objects[1]->SetActive(false);
  objects[3]->GetComponent<MeshRenderer>()->SetEnabled(false);
  objects[1]->SetActive(true);
  objects[1]->GetComponent<MeshRenderer>()->SetEnabled(true);  // enabled twice: still drawn once
  engine->DestroyImmediate(*objects[5]);
  // By now 0 is inactive, 3 disabled and 5 destroyed, while 1 was switched off and on again; that
  // leaves 1, 2 and 4.
  objects[0]->SetActive(false);
  DrawnViews();
  std::vector<std::string> drawn = backend().frame().materials;
  // Sorted because the test is about which renderers are drawn, not their order.
  std::sort(drawn.begin(), drawn.end());
  EXPECT_EQ(drawn, (std::vector<std::string>{"M1", "M2", "M4"}));
}

TEST(RenderSystemTest, IsInstalledHeadlessOnFirstUse) {
  testing::TestEngine engine;
  auto& camera = engine->CreateObject("Main").AddComponent<Camera>();
  EXPECT_NE(dynamic_cast<NullRenderer*>(&RenderSystem::Get(engine.engine()).renderer()), nullptr);
  EXPECT_EQ(camera.targetSize(), RenderSystem::kHeadlessScreen);
  // The headless system from the first use counts as installed, so a renderer has to be installed
  // before anything asks for one.
  EXPECT_THROW(RenderSystem::Install(engine.engine(), std::make_unique<NullRenderer>()), std::logic_error);
}

}  // namespace
}  // namespace pv::render
