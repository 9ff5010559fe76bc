// The pieces both forklift games share, on objects built in code: the push button's press and
// release through the pointer (past a full-screen catch-all on the canvas, never through a canvas
// button), its cap travel, its freeze by SetControlsEnabledSignal; the animation-event relay.
#include <gtest/gtest.h>

#include <memory>

#include "common/test_engine.h"
#include "game/minigames/loading_forklift/animation_event_repeater.h"
#include "game/minigames/loading_forklift/panel_button.h"
#include "platform/anim/animator.h"
#include "platform/anim/state_machine.h"
#include "platform/canvas/button.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/image.h"
#include "platform/canvas/rect_transform.h"
#include "platform/engine/input.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/physics/colliders.h"
#include "platform/render/camera.h"
#include "platform/tasks/scheduler.h"

namespace palvex {
namespace {

// Holds one push button at the world's origin with a camera ten units in front of it, and counts
// the button's press and release signals in down and up. The tests aim by projecting world points
// to pixels, so the origin is a hit and (3, 0, 0) is a miss.
class PanelButtonTest : public ::testing::Test {
 protected:
  PanelButtonTest() {
    pv::tasks::Attach(t.engine());
    bus.Declare<SetControlsEnabledSignal>();
    pv::SceneObject& eye = t->CreateObject("Camera");
    eye.transform().SetPosition({0, 0, -10});
    camera = &eye.AddComponent<pv::render::Camera>();

    pv::SceneObject& object = t->CreateObject("Button");
    // The object stays inactive while its collider, cap, travel value and signal bus are set, so
    // the button is complete by the time it is activated.
    object.SetActive(false);
    object.AddComponent<pv::physics::BoxCollider>();
    pv::SceneObject& cap = t->scenes().activeScene().CreateObject("Cap", &object.transform());
    // The cap's raised height is 0.05, which belongs to currentT = 1; at currentT = 0 the cap sits
    // at height 0.
    cap.transform().SetLocalPosition({0, 0.05f, 0});
    button = &object.AddComponent<PanelButton>();
    button->button = cap.handle();
    button->currentT = 1;
    button->Init(bus);
    object.SetActive(true);
    // The connections can only be made once the button exists, so they are optionals filled here
    // rather than in the initialiser list.
    downs.emplace(button->OnMouseMoveDown, [this] { ++down; });
    ups.emplace(button->OnMouseMoveUp, [this] { ++up; });
    t.Frames(1);
  }

  pv::Vec2 ScreenPoint(pv::Vec3 world) {
    pv::Vec3 screen = camera->WorldToScreenPoint(world);
    return {screen.x, screen.y};
  }
  void Press(pv::Vec2 at) {
    t->input().FeedMouseButton(true, at);
    t.Frames(1);
  }
  void Release(pv::Vec2 at) {
    t->input().FeedMouseButton(false, at);
    t.Frames(1);
  }
  float CapHeight() { return button->button->transform().localPosition().y; }
  pv::SceneObject& CanvasImage(pv::SceneObject& canvas, const char* name) {
    pv::SceneObject& o = t->scenes().activeScene().CreateObject(name, &canvas.transform());
    // Anchors from corner to corner stretch the image over its whole parent, so it covers the
    // button wherever the camera shows it.
    pv::canvas::RectOf(o).SetAnchors({0, 0}, {1, 1});
    o.AddComponent<pv::canvas::Image>();
    return o;
  }

  // Members are destroyed from the bottom up: the connections are dropped first and the engine,
  // which owns the button they listen to, goes last.
  pv::testing::TestEngine t;
  pv::di::SignalBus bus;
  pv::render::Camera* camera = nullptr;
  PanelButton* button = nullptr;
  int down = 0, up = 0;
  std::optional<pv::ScopedConnection> downs, ups;
};

TEST_F(PanelButtonTest, APressOnTheColliderMovesTheCapDownAndItsReleaseBringsItBackUp) {
  pv::Vec2 centre = ScreenPoint({0, 0, 0});
  Press(centre);
  EXPECT_EQ(down, 1);
  EXPECT_EQ(up, 0) << "the press alone is not a release";
  EXPECT_LT(CapHeight(), 0.05f);
  t.Seconds(0.1);
  EXPECT_FLOAT_EQ(CapHeight(), 0) << "a full stroke takes 0.1 s at speed 10";
  EXPECT_EQ(button->CurrentT(), 0);

  // The release counts wherever the pointer is by then.
  Release(ScreenPoint({3, 3, 0}));
  EXPECT_EQ(up, 1);
  t.Seconds(0.1);
  EXPECT_FLOAT_EQ(CapHeight(), 0.05f);
  EXPECT_EQ(button->CurrentT(), 1);

  // A press beside the collider is not the button's, nor is its release.
  Press(ScreenPoint({3, 0, 0}));
  // This release is over the button, yet it does not count: what matters is where the press began,
  // not where it ends.
  Release(centre);
  EXPECT_EQ(down, 1);
  EXPECT_EQ(up, 1);
}

TEST_F(PanelButtonTest, TheControlsSignalFreezesTheButtonAndALaterReleaseDoesNothing) {
  pv::Vec2 centre = ScreenPoint({0, 0, 0});
  Press(centre);
  // The press frame and 0.05 s cover about two thirds of the 0.1 s stroke, so the cap is still
  // moving when the controls are switched off.
  t.Seconds(0.05);
  bus.Fire(SetControlsEnabledSignal(false));
  EXPECT_FALSE(button->IsEnabled());
  Release(centre);
  t.Seconds(0.2);
  EXPECT_EQ(up, 0) << "a release while disabled does nothing";
  EXPECT_FLOAT_EQ(CapHeight(), 0) << "the stroke under way ends; the release does not lift the cap";
  Press(centre);
  EXPECT_EQ(down, 1);

  // Lifts the pointer while the button is still disabled, so the next press is a fresh one. Of the
  // releases in this test only the one after the controls return is counted, hence two presses but
  // one release.
  Release(centre);
  bus.Fire(SetControlsEnabledSignal(true));
  Press(centre);
  Release(centre);
  EXPECT_EQ(down, 2);
  EXPECT_EQ(up, 1);
}

// Both canvas images cover the same screen area; the one that blocks the press differs by having a
// Button component. PanelButton::At agrees with the press: it finds no panel button under a point
// that a canvas button covers.
TEST_F(PanelButtonTest, ACanvasCatchAllDoesNotHideTheButtonButACanvasButtonOverItTakesThePress) {
  pv::SceneObject& canvas = t->CreateObject("Canvas");
  canvas.AddComponent<pv::canvas::Canvas>();
  CanvasImage(canvas, "GameScreen");  // a transparent full-screen raycast target
  t.Frames(1);
  pv::Vec2 centre = ScreenPoint({0, 0, 0});
  Press(centre);
  Release(centre);
  EXPECT_EQ(down, 1);
  EXPECT_EQ(up, 1);

  pv::SceneObject& hudButton = CanvasImage(canvas, "HudButton");
  hudButton.AddComponent<pv::canvas::Button>();
  t.Frames(1);
  Press(centre);
  Release(centre);
  EXPECT_EQ(down, 1);
  EXPECT_EQ(PanelButton::At(t.engine(), centre), nullptr);
}

// The event sits at the very end of a 0.5 s clip. After 0.4 s it has not fired, and at 0.6 s it
// has fired once. Playing the state again and running another 0.6 s passes it a second time.
TEST(AnimationEventRepeaterTest, AClipEventNamedInvokeEventIsRelayedEachTimeThePlayheadPassesIt) {
  pv::testing::TestEngine t;
  pv::anim::Clip clip("fall", 0.5f);
  clip.AddEvent({0.5f, "InvokeEvent", {}});
  pv::anim::StateMachineDesc desc;
  desc.clips.push_back(clip);
  desc.states.push_back({.name = "fall", .clip = "fall"});
  pv::SceneObject& object = t->CreateObject("Rack");
  auto& repeater = object.AddComponent<AnimationEventRepeater>();
  int completed = 0;
  pv::ScopedConnection connection(repeater.OnAnimationComplete, [&] { ++completed; });
  auto& animator = object.AddComponent<pv::anim::Animator>(std::make_shared<const pv::anim::StateMachine>(desc));
  t.Seconds(0.4);
  EXPECT_EQ(completed, 0);
  t.Seconds(0.2);
  EXPECT_EQ(completed, 1);
  animator.Play("fall");
  t.Seconds(0.6);
  EXPECT_EQ(completed, 2);
}

}  // namespace
}  // namespace palvex
