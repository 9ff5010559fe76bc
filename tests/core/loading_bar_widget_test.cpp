/*
 * Runs the loading bar's fill animation in engine time and counts how often it reports a full bar.
 * Each test calls UpdateProgress with a target, lets frames pass, then compares the fill and the
 * counter. A target below one must stay silent, a target of one reports once, and a new target
 * replaces the run in progress.
 */
#include "core/loading_bar_widget.h"

#include <gtest/gtest.h>

#include "common/test_engine.h"
#include "platform/canvas/image.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/tween/tween_system.h"

namespace palvex {
namespace {

constexpr float kDuration = 1.0f;

class LoadingBarWidgetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The tween system has to be attached to the engine before a test starts an animation, as its
    // frames move the fill.
    pv::tween::Attach(engine.engine());
    pv::Scene& scene = engine->scenes().CreateScene("Loading");
    pv::SceneObject& bar = scene.CreateObject("LoadingBar");
    fill = &scene.CreateObject("Fill", &bar.transform()).AddComponent<pv::canvas::Image>();
    fill->SetFillAmount(0);
    widget = &bar.AddComponent<LoadingBarWidget>();
    widget->fillingAnimationDuration = kDuration;
    widget->loadingFillImage = pv::HandleOf(*fill);
    widget->OnProgressBarFilled.Subscribe([this] { ++filled; });
  }

  pv::testing::TestEngine engine;
  pv::canvas::Image* fill = nullptr;
  LoadingBarWidget* widget = nullptr;
  int filled = 0;
};

TEST_F(LoadingBarWidgetTest, ARunToNinetyPercentNeverRaisesTheFilledEvent) {
  widget->UpdateProgress(0.9f);
  engine.Seconds(kDuration * 2);
  EXPECT_FLOAT_EQ(fill->fillAmount(), 0.9f);
  EXPECT_EQ(filled, 0);
}

TEST_F(LoadingBarWidgetTest, ARunToOneEasesInCubicallyAndRaisesTheEventOnceWhenItCompletes) {
  widget->UpdateProgress(1.0f);
  engine.Seconds(kDuration / 2);
  // Half the time gives 0.5 cubed, which is 0.125; the tolerance allows for time advancing in
  // whole frames.
  EXPECT_NEAR(fill->fillAmount(), 0.125f, 0.02f);  // in-cubic: a slow start
  EXPECT_EQ(filled, 0);
  engine.Seconds(kDuration);
  EXPECT_FLOAT_EQ(fill->fillAmount(), 1.0f);
  EXPECT_EQ(filled, 1);
  engine.Seconds(kDuration);
  EXPECT_EQ(filled, 1);
}

// The scenes are in before the creep to 90 % has ended: the run to 100 % starts where the bar
// stands, the stopped run's completion never comes, and only the final run raises the event.
TEST_F(LoadingBarWidgetTest, AnEarlyRunToOneStartsFromTheCurrentFillAndRaisesTheEventOnce) {
  widget->UpdateProgress(0.9f);
  // Halfway to 0.9 the fill is near 0.9 * 0.125 = 0.11, well inside the two bounds below.
  engine.Seconds(kDuration / 2);
  float reached = fill->fillAmount();
  ASSERT_GT(reached, 0.05f);
  ASSERT_LT(reached, 0.5f);

  widget->UpdateProgress(1.0f);
  engine.Frames(1);
  EXPECT_GE(fill->fillAmount(), reached);
  // The second run takes its full duration from its own start: one frame plus 0.9 s is still short
  // of 1 s, and the further 0.2 s passes it.
  engine.Seconds(kDuration * 0.9);
  EXPECT_EQ(filled, 0);
  EXPECT_LT(fill->fillAmount(), 1.0f);
  engine.Seconds(kDuration * 0.2);
  EXPECT_FLOAT_EQ(fill->fillAmount(), 1.0f);
  EXPECT_EQ(filled, 1);
}

TEST_F(LoadingBarWidgetTest, WithoutAFillImageTheErrorIsLoggedAndLoadingGoesOn) {
  pv::LogCapture log;
  widget->loadingFillImage = {};
  widget->UpdateProgress(0.9f);
  // No frame runs in this test, so the event for a target of one is raised inside UpdateProgress
  // itself, while 0.9 raises none.
  EXPECT_EQ(filled, 0);
  widget->UpdateProgress(1.0f);
  EXPECT_EQ(filled, 1);
  EXPECT_EQ(log.Count(pv::LogLevel::Error, "LoadingBarWidget::UpdateProgress(): 'LoadingBar' has no loadingFillImage"), 2);
}

}  // namespace
}  // namespace palvex
