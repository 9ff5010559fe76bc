/*
 * Tests which element lies under the pointer and when a button counts as clicked. The first tests
 * ask the canvas system directly through HitAt, while the button tests feed mouse input through
 * the fixture, which runs frames after each press and release. Boxes are placed by their
 * bottom-left corner with y going up. They overlap on purpose, so the order in which siblings are
 * created decides the expected result.
 */
#include <gtest/gtest.h>

#include "canvas_fixture.h"
#include "platform/canvas/button.h"
#include "platform/canvas/canvas_group.h"
#include "platform/canvas/image.h"

namespace pv::canvas {
namespace {

using testing::CanvasTest;

// Gives a box something the pointer can hit, and returns it so that the call can wrap Box.
SceneObject& WithImage(SceneObject& o) {
  o.AddComponent<Image>();
  return o;
}

// Refreshes first because the tests change objects and ask again without running a frame. The
// result is null where nothing is hit.
SceneObject* HitAt(CanvasSystem& system, Vec2 p) {
  system.RefreshAll();
  return system.Raycast(p);
}

TEST_F(CanvasTest, TheTopmostRaycastTargetIsHit) {
  SceneObject& back = WithImage(Box("Back", root, {0, 0}, {200, 200}));
  SceneObject& front = WithImage(Box("Front", root, {100, 100}, {200, 200}));  // a later sibling draws on top
  SceneObject& child = WithImage(Box("Child", back, {10, 10}, {50, 50}));      // over its parent
  // The last sibling, so it would be hit at (50, 50) if it took raycasts.
  SceneObject& ghost = WithImage(Box("Ghost", root, {0, 0}, {60, 60}));
  ghost.GetComponent<Image>()->raycastTarget = false;

  // Back reaches from 0 to 200 and Front from 100 to 300, so both contain this point.
  EXPECT_EQ(HitAt(system, {150, 150}), &front);
  EXPECT_EQ(HitAt(system, {50, 50}), &child);   // not the ghost: it takes no raycasts
  // Child begins at x 10 and Ghost ends at y 60, which leaves only Back here.
  EXPECT_EQ(HitAt(system, {5, 150}), &back);
  EXPECT_EQ(HitAt(system, {350, 350}), nullptr);

  front.SetActive(false);
  EXPECT_EQ(HitAt(system, {150, 150}), &back);
  // Destroyed since the last refresh: the canvas takes a fresh look rather than the stale list.
  t->DestroyImmediate(child);
  // Calls Raycast directly, since HitAt would refresh first and hide the case being tested.
  EXPECT_EQ(system.Raycast({50, 50}), &back);

  // A second canvas with a higher sort order is over the first, whatever the order of creation.
  SceneObject& overlay = t->CreateObject("Overlay");
  overlay.AddComponent<Canvas>().sortOrder = 5;
  SceneObject& popup = WithImage(Box("Popup", overlay, {0, 0}, {100, 100}));
  EXPECT_EQ(HitAt(system, {50, 50}), &popup);
  canvas.sortOrder = 10;
  // With 10 against 5 the first canvas is on top again. Child is gone and Ghost takes no raycasts,
  // so Back is hit.
  EXPECT_EQ(HitAt(system, {50, 50}), &back);
}

TEST_F(CanvasTest, ACanvasGroupThatDoesNotBlockRaycastsLetsThePointerThrough) {
  SceneObject& under = WithImage(Box("Under", root, {0, 0}, {300, 300}));
  SceneObject& window = WithImage(Box("Window", root, {0, 0}, {300, 300}));
  SceneObject& buttonObject = WithImage(Box("Button", window, {10, 10}, {100, 50}));
  CanvasGroup& group = window.AddComponent<CanvasGroup>();
  EXPECT_EQ(HitAt(system, {20, 20}), &buttonObject);
  // The group sits on the window but holds for the button inside it as well, so both are skipped
  // and the box behind them is hit.
  group.blocksRaycasts = false;
  EXPECT_EQ(HitAt(system, {20, 20}), &under);
  // A disabled group has no effect, although its flag is still false.
  group.SetEnabled(false);
  EXPECT_EQ(HitAt(system, {20, 20}), &buttonObject);
}

// Each case makes one change to a fresh button and taps it once. An alpha of zero hides the button
// from view but does not stop the click.
TEST_F(CanvasTest, ButtonsClickOnlyWhenInteractableAndShown) {
  enum Change { Nothing, NotInteractable, Hidden, ComponentDisabled, GroupNotInteractable, GroupAlphaZero };
  struct Case {
    const char* what;
    Change change;
    int clicks;
  };
  const Case cases[] = {{"plain", Nothing, 1},
                        {"not interactable", NotInteractable, 0},
                        {"hidden", Hidden, 0},
                        {"button component disabled", ComponentDisabled, 0},
                        {"canvas group not interactable", GroupNotInteractable, 0},
                        {"invisible but interactable", GroupAlphaZero, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SceneObject& panel = Box(c.what, root, {0, 0}, {540, 960});
    CanvasGroup& group = panel.AddComponent<CanvasGroup>();
    SceneObject& o = WithImage(Box("Button", panel, {0, 0}, {100, 100}));
    Button& button = o.AddComponent<Button>();
    int clicks = 0;
    // The handler refers to the local counter, which is still alive when the panel is destroyed at
    // the end of the round.
    button.clicked.Subscribe([&] { ++clicks; });
    if (c.change == NotInteractable) button.interactable = false;
    if (c.change == Hidden) o.SetActive(false);
    if (c.change == ComponentDisabled) button.SetEnabled(false);
    if (c.change == GroupNotInteractable) group.interactable = false;
    if (c.change == GroupAlphaZero) group.alpha = 0;
    Tap({50, 50});
    EXPECT_EQ(clicks, c.clicks);
    // Every panel lies in the same place, so one left over from an earlier case could interfere
    // with the next tap.
    t->DestroyImmediate(panel);
  }
}

TEST_F(CanvasTest, AButtonClicksOnReleaseOverItselfAndTintsWhilePressed) {
  SceneObject& o = WithImage(Box("Button", root, {0, 0}, {100, 100}));
  Button& button = o.AddComponent<Button>();
  button.pressedScale = 0.9f;
  int clicks = 0;
  button.clicked.Subscribe([&] { ++clicks; });

  Press({10, 10});
  EXPECT_TRUE(button.isPressed());
  EXPECT_EQ(o.GetComponent<Image>()->tint, button.pressedTint);
  EXPECT_FLOAT_EQ(o.transform().localScale().x, 0.9f);
  Release({10, 10});
  EXPECT_EQ(clicks, 1);
  EXPECT_FLOAT_EQ(o.transform().localScale().x, 1);
  EXPECT_EQ(o.GetComponent<Image>()->tint, button.normalTint);

  // Released elsewhere (moved less than a drag): no click. Screen points have their origin at the
  // bottom-left, so a point near the top of the screen misses a button at the bottom.
  Press({10, 10});
  // The button ends at x 100, so the pointer has left it by the time it is released.
  Release({150, 10});
  Tap({10, 950});
  EXPECT_EQ(clicks, 1);

  button.interactable = false;
  // The tint follows the flag only when a frame runs.
  t.Frames();
  EXPECT_EQ(o.GetComponent<Image>()->tint, button.disabledTint);
}

}  // namespace
}  // namespace pv::canvas
