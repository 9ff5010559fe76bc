// The HUD's widgets on a canvas built in code: the smile bubbles' launch order and rise, the
// vibration button's two presses, and the safe area's fitting of its panel.
#include <gtest/gtest.h>

#include <vector>

#include "common/test_engine.h"
#include "game/levels/haptic_broker.h"
#include "platform/canvas/button.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/canvas_system.h"
#include "platform/canvas/image.h"
#include "platform/canvas/rect_transform.h"
#include "platform/engine/input.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/sdk/haptics/haptics.h"
#include "platform/tasks/scheduler.h"
#include "platform/tween/tween_system.h"
#include "ui/screens/safe_area.h"
#include "ui/screens/smile_bubbles.h"
#include "ui/screens/vibro_button_widget.h"

namespace palvex {
namespace {

// Checks three HUD widgets by building their objects on a canvas, stepping the test engine and
// reading back component state. The fixture attaches the task scheduler and the tween system
// before a widget exists. Each test makes its object inactive, adds the components, fills their
// fields and only then activates it, so that activation finds the wiring complete. Keep that order
// when adding a widget.
class WidgetsTest : public ::testing::Test {
 protected:
  WidgetsTest() {
    pv::tasks::Attach(t.engine());
    pv::tween::Attach(t.engine());
    canvas.AddComponent<pv::canvas::Canvas>();
  }
  pv::SceneObject& Child(const char* name, pv::SceneObject& parent) {
    pv::SceneObject& o = t->scenes().activeScene().CreateObject(name, &parent.transform());
    pv::canvas::RectOf(o);
    return o;
  }

  // Must stay declared before `canvas`: members are initialised in declaration order, and the
  // canvas object is created through this engine.
  pv::testing::TestEngine t;
  pv::SceneObject& canvas = t->CreateObject("Canvas");
};

TEST_F(WidgetsTest, SmilesRiseInTurnNeverTwiceInARowAndComeBackToRest) {
  pv::SceneObject& holder = Child("Bubbles", canvas);
  holder.SetActive(false);
  std::vector<Smile*> smiles;
  auto& bubbles = holder.AddComponent<SmileBubbles>();
  for (int id : {1, 2, 3}) {
    pv::SceneObject& o = Child("Smile", holder);
    o.AddComponent<pv::canvas::Image>();
    Smile& smile = o.AddComponent<Smile>();
    smile.id = id;
    smiles.push_back(&smile);
    bubbles.smiles.push_back(pv::HandleOf(smile));
  }
  // Collects launched ids. The connection is made while the holder is still inactive, because the
  // first launch happens inside SetActive(true) and would otherwise be missed.
  std::vector<int> order;
  pv::ScopedConnection launched(bubbles.launched, [&](Smile& smile) { order.push_back(smile.id); });
  holder.SetActive(true);
  ASSERT_EQ(order.size(), 1u) << "the first bubble rises at once";
  // Ids 1, 2, 3 were pushed in that order, so id 3 is found at index 2. The launched bubble starts
  // fully transparent.
  EXPECT_TRUE(smiles[order[0] - 1]->IsFlying());
  EXPECT_EQ(smiles[order[0] - 1]->Sprite()->color.a, 0.f);

  t.Seconds(6);
  // Eleven launches include the immediate one, so at least ten more must fit into six seconds, an
  // average gap of 0.6 s or less.
  ASSERT_GE(order.size(), 11u);
  for (size_t i = 1; i < order.size(); ++i) EXPECT_NE(order[i], order[i - 1]) << "launch " << i;
  // Together with the check above, this forces three different ids into the cycle: order[3] equals
  // order[0] and differs from order[2], so 2, 1, 3, 2, 1, 3 passes while 2, 1, 2 cannot go on.
  for (size_t i = 3; i < order.size(); ++i) EXPECT_EQ(order[i], order[i - 3]) << "three bubbles repeat one cycle";

  holder.SetActive(false);
  t.Seconds(1.5);
  for (Smile* smile : smiles) {
    EXPECT_FALSE(smile->IsFlying());
    EXPECT_FLOAT_EQ(smile->Rect()->anchoredPosition().y, -300);
    EXPECT_EQ(smile->Sprite()->color, (pv::Color{1, 1, 1, 0}));
  }
}

TEST_F(WidgetsTest, TheVibrationButtonTurnsVibrationOffSilentlyAndOnWithALightImpact) {
  // The two sprites are empty and are told apart by address, which is what comparing shared
  // pointers does.
  auto enable = std::make_shared<pv::canvas::Sprite>();
  auto disable = std::make_shared<pv::canvas::Sprite>();
  pv::SceneObject& o = Child("Vibro", canvas);
  o.SetActive(false);
  auto& rect = pv::canvas::RectOf(o);
  rect.SetSizeDelta({200, 200});
  auto& image = o.AddComponent<pv::canvas::Image>();
  o.AddComponent<pv::canvas::Button>();
  auto& widget = o.AddComponent<VibroButtonWidget>();
  widget.iconEnable = enable;
  widget.iconDisable = disable;
  o.SetActive(true);
  EXPECT_EQ(image.sprite, enable);
  auto& haptics = pv::sdk::Haptics::Get(t.engine());
  // The press point comes from the laid-out rectangle, which has an area to hit because of the 200
  // by 200 size set above.
  pv::Vec2 centre = rect.screenRect().center();

  struct Press {
    bool disabledAfter;
    std::shared_ptr<pv::canvas::Sprite> icon;
    size_t played;
  };
  // `played` is a running total, not a count per press: switching off adds nothing, and switching
  // back on brings it to 1.
  for (const Press& press : {Press{true, disable, 0}, Press{false, enable, 1}}) {
    t->input().FeedMouseButton(true, centre);
    // Press and release are fed in separate frames so that the button sees both edges of the
    // click.
    t.Frames();
    t->input().FeedMouseButton(false, centre);
    t.Frames();
    EXPECT_EQ(HapticBroker::VibrationDisabled(), press.disabledAfter);
    EXPECT_EQ(image.sprite, press.icon);
    ASSERT_EQ(haptics.played().size(), press.played);
  }
  // The ASSERT in the loop has ended the test unless one haptic was played, so back() has an
  // element to return.
  EXPECT_EQ(haptics.played().back().type, pv::sdk::HapticType::LightImpact);
}

TEST_F(WidgetsTest, TheSafeAreaFitsItsPanelToTheSimulatedNotchOnTheEdgesItFollows) {
  pv::Vec2 screen = pv::canvas::CanvasSystem::Of(t.engine()).screenSize();
  ASSERT_GT(screen.y, screen.x);
  struct Case {
    bool confirmYmin, confirmYmax;
    pv::Vec2 anchorMin, anchorMax;
  };
  // Anchors are fractions of the screen height: 102 / 2436 is about 0.042 at the bottom, and 2304
  // / 2436 about 0.946 leaves 132 units at the top. An edge that is not followed keeps 0 or 1. The
  // width is unaffected in each case.
  for (const Case& c : {Case{true, true, {0, 102.f / 2436}, {1, 2304.f / 2436}},
                        Case{false, true, {0, 0}, {1, 2304.f / 2436}}, Case{true, false, {0, 102.f / 2436}, {1, 1}}}) {
    // A new object per case, so no anchors carry over from the case before.
    pv::SceneObject& o = Child("Safe", canvas);
    o.SetActive(false);
    auto& area = o.AddComponent<SafeArea>();
    area.panel = pv::HandleOf(pv::canvas::RectOf(o));
    area.isRunInEditor = true;
    area.confirmYmin = c.confirmYmin;
    area.confirmYmax = c.confirmYmax;
    o.SetActive(true);
    // On a height of 2436 the tolerance of 1e-4 is about a quarter of a unit.
    EXPECT_NEAR(area.panel->anchorMin().y, c.anchorMin.y, 1e-4);
    EXPECT_NEAR(area.panel->anchorMax().y, c.anchorMax.y, 1e-4);
    EXPECT_NEAR(area.panel->anchorMin().x, c.anchorMin.x, 1e-4);
    EXPECT_NEAR(area.panel->anchorMax().x, c.anchorMax.x, 1e-4);
  }
}

}  // namespace
}  // namespace palvex
