/*
 * Checks input at two levels: the touch and pointer state that Input reports after a frame, and
 * the pointer events its router sends to components on scene objects. The tests feed raw events,
 * run a frame so that the engine takes them up, then read the result. For routing, RoutingTest
 * plugs two rectangle raycasters into the router, and Gesture runs one frame after each mouse
 * event. The Recorder components append to one shared log, which is compared whole, so that order,
 * repeats and missing events all count.
 */
#include "platform/engine/input.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "common/test_engine.h"
#include "platform/engine/scene_object.h"

namespace pv {
namespace {

using testing::TestEngine;

TEST(InputTest, TouchPhasesFollowTheFedEvents) {
  TestEngine t;
  Input& in = t->input();
  in.FeedTouch(7, TouchPhase::Began, {10, 20});
  t.Frames();
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.touches()[0].phase, TouchPhase::Began);

  // Both moves land in one frame: the last position wins, and the delta spans the frame, (5, 2) +
  // (3, 8) = (8, 10).
  in.FeedTouch(7, TouchPhase::Moved, {15, 22});
  in.FeedTouch(7, TouchPhase::Moved, {18, 30});
  t.Frames();
  EXPECT_EQ(in.FindTouch(7)->phase, TouchPhase::Moved);
  EXPECT_EQ(in.FindTouch(7)->position, Vec2(18, 30));
  EXPECT_EQ(in.FindTouch(7)->delta, Vec2(8, 10));  // both moves of the frame add up

  // A held finger with nothing fed turns Stationary with a zero delta, so the last move is not
  // counted twice.
  t.Frames();
  EXPECT_EQ(in.FindTouch(7)->phase, TouchPhase::Stationary);
  EXPECT_EQ(in.FindTouch(7)->delta, Vec2(0, 0));

  // An ended touch stays listed in the frame that reports its end, so the count is 3: finger 7
  // ending, 8 and 9 beginning.
  in.FeedTouch(7, TouchPhase::Ended, {18, 30});
  in.FeedTouch(8, TouchPhase::Began, {100, 100});
  in.FeedTouch(9, TouchPhase::Began, {200, 100});
  t.Frames();
  EXPECT_EQ(in.FindTouch(7)->phase, TouchPhase::Ended);
  EXPECT_EQ(in.touchCount(), 3);

  // Finger 8 gets no event here and so goes straight from Began to Stationary.
  in.FeedTouch(9, TouchPhase::Canceled, {200, 100});
  t.Frames();
  EXPECT_EQ(in.FindTouch(7), nullptr);  // ended touches are gone a frame later
  EXPECT_EQ(in.FindTouch(9)->phase, TouchPhase::Canceled);
  EXPECT_EQ(in.FindTouch(8)->phase, TouchPhase::Stationary);
}

TEST(InputTest, ATapWithinOneFrameIsSeenOverTwoFrames) {
  TestEngine t;
  Input& in = t->input();
  in.FeedTouch(1, TouchPhase::Began, {5, 5});
  in.FeedTouch(1, TouchPhase::Ended, {5, 5});
  in.FeedMouseButton(true, {50, 60});
  in.FeedMouseButton(false, {50, 60});
  // The first frame reports only the press; the release waits for the second, so code that polls
  // once a frame cannot miss the tap.
  t.Frames();
  EXPECT_EQ(in.FindTouch(1)->phase, TouchPhase::Began);
  EXPECT_TRUE(in.pointerDown());
  EXPECT_FALSE(in.pointerUp());
  t.Frames();
  EXPECT_EQ(in.FindTouch(1)->phase, TouchPhase::Ended);
  EXPECT_TRUE(in.pointerUp());
  EXPECT_FALSE(in.pointerHeld());
}

TEST(InputTest, PrimaryPointerIsTheMouseOrTheFirstTouch) {
  TestEngine t;
  Input& in = t->input();
  in.FeedMouseMove({30, 40});
  in.FeedMouseButton(true, {30, 40});
  t.Frames();
  EXPECT_TRUE(in.pointerDown() && in.pointerHeld());
  EXPECT_EQ(in.pointer().id, Input::kMousePointerId);
  EXPECT_EQ(in.pointerPosition(), Vec2(30, 40));
  // The mouse moved in this same frame, yet the frame of the press reports no delta.
  EXPECT_EQ(in.pointerDelta(), Vec2(0, 0));

  in.FeedMouseMove({35, 20});
  t.Frames();
  EXPECT_FALSE(in.pointerDown());
  // (35, 20) - (30, 40) = (5, -20), measured from the previous frame's position. The press flag
  // has lasted one frame.
  EXPECT_EQ(in.pointerDelta(), Vec2(5, -20));
  in.FeedMouseButton(false, {35, 20});
  t.Frames();
  EXPECT_TRUE(in.pointerUp());

  // The first finger is the primary pointer until it lifts; a second finger never takes over.
  in.FeedTouch(4, TouchPhase::Began, {100, 200});
  t.Frames();
  // Finger 5 lands while 4 is held. The delta checked below is finger 4's own, from (100, 200) to
  // (110, 190).
  in.FeedTouch(5, TouchPhase::Began, {300, 300});
  in.FeedTouch(4, TouchPhase::Moved, {110, 190});
  t.Frames();
  EXPECT_EQ(in.pointer().id, 4);
  EXPECT_EQ(in.pointerDelta(), Vec2(10, -10));
  in.FeedTouch(4, TouchPhase::Ended, {110, 190});
  t.Frames();
  EXPECT_TRUE(in.pointerUp());
  // This extra frame drops finger 4 from the list, which leaves a count of 1.
  t.Frames();
  EXPECT_FALSE(in.pointerHeld());
  EXPECT_FALSE(in.pointerDown());  // finger 5 is still down but began while 4 was primary
  EXPECT_EQ(in.touchCount(), 1);
}

// A raycaster double: named rectangles in screen points, the last added on top.
class RectRaycaster : public IPointerRaycaster {
 public:
  struct Area {
    // Not owned: an area must be removed before its object is destroyed.
    SceneObject* object;
    Vec2 min, max;
  };
  SceneObject* Raycast(Vec2 p) override {
    for (auto it = areas.rbegin(); it != areas.rend(); ++it) {
      // The min edges belong to the area and the max edges do not, so neighbours never overlap:
      // with 0..100 beside 100..200, x = 100 falls in the second.
      if (p.x >= it->min.x && p.y >= it->min.y && p.x < it->max.x && p.y < it->max.y) return it->object;
    }
    // Null means a miss, and the router goes on to the next raycaster.
    return nullptr;
  }
  std::vector<Area> areas;
};

// Records the pointer events it receives, as "<object> <event> x,y".
class Recorder : public Component,
                 public IPointerDownReceiver,
                 public IPointerUpReceiver,
                 public IPointerClickReceiver,
                 public IDragReceiver {
 public:
  explicit Recorder(std::vector<std::string>& log) : log_(log) {}
  void OnPointerDown(PointerEvent& d) override { Note("down", d); }
  void OnPointerUp(PointerEvent& d) override { Note("up", d); }
  void OnPointerClick(PointerEvent& d) override { Note("click", d); }
  void OnDragBegin(PointerEvent& d) override { Note("begin", d); }
  void OnDragMove(PointerEvent& d) override { Note("drag", d); }
  void OnDragEnd(PointerEvent& d) override { Note("end", d); }

 private:
  void Note(const char* what, const PointerEvent& d) {
    // The coordinates are cut to whole numbers, so the tests use whole points to keep the log text
    // exact.
    log_.push_back(sceneObject().name() + " " + what + " " + std::to_string(int(d.position.x)) + "," +
                   std::to_string(int(d.position.y)));
  }
  // Shared by the Recorders of one test, so events on different objects fall into one sequence.
  std::vector<std::string>& log_;
};

// Drives the mouse as a finger would: press, moves, release, one frame each.
struct Gesture {
  TestEngine& t;
  void Press(Vec2 p) { Step([&] { t->input().FeedMouseButton(true, p); }); }
  void Move(Vec2 p) { Step([&] { t->input().FeedMouseMove(p); }); }
  void Release(Vec2 p) { Step([&] { t->input().FeedMouseButton(false, p); }); }
  // Runs a frame straight after the feed, so a press and its release never share a frame. It takes
  // any callable, which lets a test feed something the other methods don't cover.
  template <typename F>
  void Step(F feed) {
    feed();
    t.Frames();
  }
};

class RoutingTest : public ::testing::Test {
 protected:
  RoutingTest() {
    t->input().router().AddRaycaster(world, kWorldRaycastPriority);
    t->input().router().AddRaycaster(canvas, kCanvasRaycastPriority);
  }
  // Runs before the members are destroyed. The raycasters are declared after the engine and so die
  // before it; left registered, they would leave the router with dangling references.
  ~RoutingTest() override {
    t->input().router().RemoveRaycaster(world);
    t->input().router().RemoveRaycaster(canvas);
  }
  SceneObject& Target(const char* name) {
    SceneObject& o = t->CreateObject(name);
    o.AddComponent<Recorder>(log);
    return o;
  }
  TestEngine t;
  RectRaycaster world, canvas;
  std::vector<std::string> log;
  Gesture g{t};
};

TEST_F(RoutingTest, ReleaseGoesToThePressedColliderWhereverThePointerIs) {
  SceneObject& lever = Target("Lever");
  SceneObject& button = Target("Button");
  world.areas = {{&lever, {0, 0}, {100, 100}}, {&button, {200, 0}, {300, 100}}};
  g.Press({50, 50});
  // The 200-point move passes the drag threshold, so begin and drag come in the same frame. Button
  // is now under the pointer but hears nothing.
  g.Move({250, 50});
  g.Release({250, 50});
  EXPECT_EQ(log, (std::vector<std::string>{"Lever down 50,50", "Lever begin 250,50", "Lever drag 250,50",
                                           "Lever up 250,50", "Lever end 250,50"}));
}

TEST_F(RoutingTest, TheCanvasTakesThePressBeforeTheWorldAndClicksNeedTheSameObject) {
  SceneObject& collider = Target("Collider");
  SceneObject& panel = Target("Panel");
  SceneObject& other = Target("Other");
  world.areas = {{&collider, {0, 0}, {500, 500}}};
  canvas.areas = {{&panel, {0, 0}, {100, 100}}, {&other, {100, 0}, {200, 100}}};

  // (10, 10) lies inside both Panel and Collider; Collider logs nothing, as the canvas is asked
  // first.
  g.Press({10, 10});
  g.Release({12, 12});  // moved less than the drag threshold: still a click
  g.Press({300, 300});  // outside the canvas: the world gets it
  g.Release({300, 300});
  g.Press({10, 10});
  // This leaves Other's area in the canvas list, so a raycast at (150, 10) still finds the
  // inactive object.
  other.SetActive(false);
  g.Step([&] { t->input().FeedMouseMove({150, 10}); });
  g.Release({150, 10});  // released over another object after a drag: no click
  EXPECT_EQ(log, (std::vector<std::string>{"Panel down 10,10", "Panel up 12,12", "Panel click 12,12",
                                           "Collider down 300,300", "Collider up 300,300", "Collider click 300,300",
                                           "Panel down 10,10", "Panel begin 150,10", "Panel drag 150,10",
                                           "Panel up 150,10", "Panel end 150,10"}));
}

TEST_F(RoutingTest, EventsBubbleToTheNearestEnabledReceiver) {
  SceneObject& button = Target("Button");
  // Label has no receiver of its own, so its events have to climb to the parent, Button.
  SceneObject& label = t->CreateObject("Label");
  label.transform().SetParent(&button.transform());
  canvas.areas = {{&label, {0, 0}, {100, 100}}};
  g.Press({1, 1});
  g.Release({1, 1});
  // The second press passes over the disabled Recorder and finds no receiver further up, so it
  // logs nothing.
  button.GetComponent<Recorder>()->SetEnabled(false);
  g.Press({1, 1});
  g.Release({1, 1});
  EXPECT_EQ(log, (std::vector<std::string>{"Button down 1,1", "Button up 1,1", "Button click 1,1"}));
}

TEST_F(RoutingTest, APressedObjectDestroyedBeforeTheReleaseIsSkipped) {
  SceneObject& doomed = Target("Doomed");
  world.areas = {{&doomed, {0, 0}, {100, 100}}};
  g.Press({1, 1});
  // The area goes first so that no raycast can return the destroyed object. The router has still
  // seen the press and must cope with its target being gone.
  world.areas.clear();
  t->DestroyImmediate(doomed);
  g.Release({1, 1});
  EXPECT_EQ(log, (std::vector<std::string>{"Doomed down 1,1"}));
}

}  // namespace
}  // namespace pv
