/*
 * Checks a row of step dots, a progress bar, a range conversion and a component that removes
 * itself in play. The two widget fixtures write minimal templates into the stage's content and
 * instantiate them, so the widgets get their references as they would from real content. The tests
 * then call the widget and read back what a player would see: names and marks in the row, label
 * and fill of the bar.
 */
#include <gtest/gtest.h>

#include "common/content_stage.h"
#include "common/test_engine.h"
#include "game/levels/minigame_progressbar.h"
#include "game/levels/steps_counter.h"
#include "game/levels/test_camera_view.h"
#include "game/levels/utilities.h"
#include "platform/assets/content.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"

namespace palvex {
namespace {

using pv::testing::ContentStage;

class StepsCounterTest : public ContentStage {
 protected:
  void SetUp() override {
    // The three templates depend on each other by path: the counter names the dot and the bar as
    // its building blocks, and the dot points its checker at its own Mark child.
    Write("templates/Dot.json", R"({"kind": "template", "root": {"name": "Dot",
      "components": [{"type": "CircleChecker", "fields": {"checker": "@Dot/Mark"}}], "children": [{"name": "Mark"}]}})");
    Write("templates/Bar.json", R"({"kind": "template", "root": {"name": "Bar"}})");
    Write("templates/Counter.json", R"({"kind": "template", "root": {"name": "Counter", "components": [
      {"type": "StepsCounter", "fields": {"container": "@Counter/Row", "checkerTemplate": "templates/Dot.json",
                                          "barTemplate": "templates/Bar.json"}}], "children": [{"name": "Row"}]}})");
    counter = Instantiate("templates/Counter.json").GetComponent<StepsCounter>();
  }
  // The row as names, with a '*' on marked dots.
  std::string Row() const {
    std::string row;
    // Walks all children in their order, so a piece left over from an earlier build would show up
    // as an extra name.
    for (pv::Transform* child : counter->container->transform().children()) {
      // The Bar template has no CircleChecker, so `dot` is null for bars and they never get a
      // star.
      auto* dot = child->sceneObject().GetComponent<CircleChecker>();
      row += (row.empty() ? "" : " ") + child->sceneObject().name() + (dot && dot->isChecked() ? "*" : "");
    }
    return row;
  }
  StepsCounter* counter = nullptr;
};

TEST_F(StepsCounterTest, InitBuildsDotsJoinedByBarsAllUnmarkedAndRebuildsFromScratch) {
  counter->InitContainer(3);
  EXPECT_EQ(Row(), "Dot Bar Dot Bar Dot");
  counter->DrawScore(2);
  // The score counts from 1: a score of 2 marks the second dot and leaves the first one unmarked.
  EXPECT_EQ(Row(), "Dot Bar Dot* Bar Dot");

  // The second dot was marked just before, so this also shows that a rebuild does not carry old
  // marks over. No frame runs in between: the old pieces must have left the row when InitContainer
  // returns.
  counter->InitContainer(2);
  EXPECT_EQ(Row(), "Dot Bar Dot");
  EXPECT_EQ(counter->checkers().size(), 2u);
  EXPECT_EQ(counter->bars().size(), 1u);

  counter->DisableScore();
  EXPECT_FALSE(counter->container->activeSelf());
}

TEST_F(StepsCounterTest, DrawScoreOutsideTheDotsIsAnError) {
  counter->InitContainer(2);
  // The values just outside the valid range of 1 to 2 on either side.
  for (int value : {0, 3}) EXPECT_THROW(counter->DrawScore(value), std::out_of_range) << value;
}

class ProgressbarTest : public ContentStage {
 protected:
  void SetUp() override {
    Write("templates/Bar.json", R"({"kind": "template", "root": {"name": "Bar", "components": [
      {"type": "MinigameProgressbar", "fields": {"progressbarText": "@Bar/Label", "progressbarFill": "@Bar/Fill"}}],
      "children": [{"name": "Label", "components": [{"type": "TextLabel"}]},
                   {"name": "Fill", "components": [{"type": "Image", "fields": {"fill": "Horizontal"}}]}]}})");
    bar = Instantiate("templates/Bar.json").GetComponent<MinigameProgressbar>();
  }
  std::string label() const { return bar->progressbarText->text(); }
  float fill() const { return bar->progressbarFill->fillAmount(); }
  MinigameProgressbar* bar = nullptr;
};

TEST_F(ProgressbarTest, SetProgressShowsTheNearestWholePercentUpTo100) {
  struct Case {
    float value;
    const char* label;
  };
  // 0.126 is 12.6 per cent and shows as 13, where cutting off the fraction would give 12. 1.5 is
  // held at 100.
  for (Case c : {Case{0.126f, "13%"}, Case{0, "0%"}, Case{1, "100%"}, Case{1.5f, "100%"}}) {
    bar->SetProgress(c.value);
    EXPECT_EQ(label(), c.label) << c.value;
  }
  // Only the label is rounded; the fill keeps the exact value.
  bar->SetProgress(0.126f);
  EXPECT_FLOAT_EQ(fill(), 0.126f);
}

TEST_F(ProgressbarTest, ChangeProgressClimbsFromEmptyAPercentAFrameAndSnapsToTheTarget) {
  struct Case {
    int value, max;
    float target;
    const char* label;
  };
  // 3 of 2 is 1.5 and is held at 1; 1 of 4 is 0.25. The second case begins with the bar still full
  // from the first, so its 0% shows that ChangeProgress empties the bar.
  for (Case c : {Case{3, 2, 1, "100%"}, Case{1, 4, 0.25f, "25%"}}) {
    SCOPED_TRACE(c.label);
    bar->ChangeProgress(c.value, c.max);
    EXPECT_EQ(label(), "0%");
    EXPECT_EQ(fill(), 0);
    int frames = 0;
    // The limit of 200 frames ends the loop if the animation never finishes; the frame count below
    // then fails.
    while (bar->needAnimate() && frames < 200) {
      engine.Frames(1);
      ++frames;
      // stoi reads the digits and stops at the per cent sign. Checked in every frame, so an
      // overshoot on the way fails even if the final value is right.
      ASSERT_LE(std::stoi(label()), 100);
    }
    EXPECT_NEAR(frames, c.target * 100 + 1, 2);  // one frame per per cent, then the snap
    EXPECT_EQ(label(), c.label);
    EXPECT_FLOAT_EQ(fill(), c.target);
  }
}

TEST(UtilitiesTest, Convert01MapsOntoMinusOneToOne) {
  struct Case {
    float in, out;
  };
  // The mapping is 2 * x - 1, held between -1 and 1: 0.75 gives 0.5, while -3 would give -7 and 2
  // would give 3 without the limits.
  for (Case c : {Case{0, -1}, Case{0.5f, 0}, Case{1, 1}, Case{0.75f, 0.5f}, Case{-3, -1}, Case{2, 1}}) {
    EXPECT_FLOAT_EQ(Utilities::Convert01(c.in), c.out) << c.in;
  }
}

class TestCameraViewTest : public ContentStage {};

TEST_F(TestCameraViewTest, TestCameraViewLeavesNothingInPlayAndWarnsWithoutACamera) {
  pv::SceneObject& marker = engine->CreateObject("Marker");
  TestCameraView& view = marker.AddComponent<TestCameraView>();
  pv::LogCapture log;
  view.TestCameraPosition();
  EXPECT_EQ(log.Count(pv::LogLevel::Warning, "Camera not founded"), 1);
  // The component is gone after this frame and `view` refers to nothing, so the check goes through
  // the marker object, which stays.
  engine.Frames(1);
  EXPECT_EQ(marker.GetComponent<TestCameraView>(), nullptr);
}

}  // namespace
}  // namespace palvex
