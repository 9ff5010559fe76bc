// Pointer presses reach colliders through the cameras.
#include <gtest/gtest.h>

#include "physics_fixture.h"
#include "platform/engine/input.h"
#include "platform/engine/pointer_events.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"

namespace pv::physics::test {
namespace {

class PressCounter : public Component, public IPointerDownReceiver {
 public:
  void OnPointerDown(PointerEvent&) override { ++presses; }
  int presses = 0;
};

TEST(PhysicsPointer, PressesGoToTheColliderUnderThePointThroughTheTopCamera) {
  Stage s;
  render::RenderSystem::Get(s.engine.engine());
  SceneObject& eye = s.Object("Camera", Vec3(0, 0, -10));
  auto& camera = eye.AddComponent<render::Camera>();
  SceneObject& pallet = s.StaticBox("Pallet", Vec3(0)).sceneObject();
  auto& pressed = pallet.AddComponent<PressCounter>();
  // A box hidden from the camera's layers, in front of the pallet, takes no press.
  s.StaticBox("Hidden", Vec3(0, 0, -3)).sceneObject().SetLayer(5);
  camera.cullingMask = ~LayerBit(5);

  Vec2 middle = Vec2(render::RenderSystem::kHeadlessScreen) * 0.5f;
  auto tap = [&](Vec2 point) {
    s.engine->input().FeedMouseButton(true, point);
    s.engine.Frames(1);
    s.engine->input().FeedMouseButton(false, point);
    s.engine.Frames(1);
  };
  tap(middle);
  EXPECT_EQ(pressed.presses, 1);
  tap(Vec2(5, 5));  // a corner: the ray passes beside the pallet
  EXPECT_EQ(pressed.presses, 1);
  EXPECT_EQ(s.engine->input().router().Raycast(middle), &pallet);
}

}  // namespace
}  // namespace pv::physics::test
