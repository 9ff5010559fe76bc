/*
 * Clicks toggles through simulated taps and checks their state, their checkmarks and how often
 * they report a change. In a group, switching one on switches the others off through the group,
 * and each toggle whose state flips raises its own changed event.
 */
#include "platform/canvas/toggle.h"

#include <gtest/gtest.h>

#include <vector>

#include "canvas_fixture.h"
#include "platform/canvas/image.h"

namespace pv::canvas {
namespace {

using testing::CanvasTest;

TEST_F(CanvasTest, TogglesInAGroupKeepOneOn) {
  ToggleGroup& group = root.AddComponent<ToggleGroup>();
  std::vector<Toggle*> toggles;
  std::vector<int> changes(3, 0);
  for (int i = 0; i < 3; ++i) {
    SceneObject& o = Box("Toggle", root, {float(i) * 100, 0}, {100, 100});
    o.AddComponent<Image>();
    // The mark covers the middle of its toggle, 125..175 for the second, so a tap at (150, 50)
    // lands over both and must still reach the toggle.
    SceneObject& mark = Box("Mark", o, {25, 25}, {50, 50});
    Toggle& toggle = o.AddComponent<Toggle>();
    toggle.checkmark = HandleOf<Graphic>(mark.AddComponent<Image>());
    toggle.SetGroup(&group);
    toggle.changed.Subscribe([&changes, i](bool) { ++changes[size_t(i)]; });
    toggles.push_back(&toggle);
  }
  toggles[0]->SetIsOn(true);
  Tap({150, 50});
  EXPECT_FALSE(toggles[0]->isOn());
  EXPECT_TRUE(toggles[1]->isOn());
  EXPECT_FALSE(toggles[0]->checkmark->enabled());
  EXPECT_TRUE(toggles[1]->checkmark->enabled());
  // The first toggle reports twice, on by SetIsOn() and off when the second is tapped; the second
  // reports once and the third never flips.
  EXPECT_EQ(changes, (std::vector<int>{2, 1, 0}));

  Tap({150, 50});  // the one that is on stays on
  EXPECT_TRUE(toggles[1]->isOn());
  group.allowNone = true;
  Tap({150, 50});
  EXPECT_FALSE(group.AnyOn());

  // Told that one is on, the group switches the others off and leaves that one as it is.
  toggles[2]->SetIsOnWithoutNotify(true);
  toggles[0]->SetIsOnWithoutNotify(true);
  group.NotifyOn(*toggles[1]);
  EXPECT_FALSE(toggles[0]->isOn() || toggles[1]->isOn() || toggles[2]->isOn());
}

TEST_F(CanvasTest, ALoneToggleFlipsOnEveryClick) {
  SceneObject& o = Box("Toggle", root, {0, 0}, {100, 100});
  o.AddComponent<Image>();
  Toggle& toggle = o.AddComponent<Toggle>();
  std::vector<bool> seen;
  toggle.changed.Subscribe([&](bool on) { seen.push_back(on); });
  Tap({50, 50});
  Tap({50, 50});
  toggle.interactable = false;
  Tap({50, 50});
  // The third tap leaves no entry: a toggle that is not interactable neither flips nor notifies.
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace pv::canvas
