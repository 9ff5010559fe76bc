// The window templates of the game's content, instantiated on a canvas: every view container entry
// names a template with its view, and the win and fail views drop presses while not interactable.
#include <gtest/gtest.h>

#include <set>

#include "common/content_folder.h"
#include "common/test_engine.h"
#include "platform/assets/content.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/canvas_content.h"
#include "platform/canvas/rect_transform.h"
#include "platform/engine/input.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/tasks/scheduler.h"
#include "platform/tween/tween_system.h"
#include "ui/results/fail_window.h"
#include "ui/results/win_window.h"
#include "ui/windows/windows_view_container.h"

namespace palvex {
namespace {

// Loads shipped window templates, parents them to a canvas of 1080 by 1920 reference size and
// drives them with mouse input and engine time. Instantiate turns a template file into its typed
// view, and Tap clicks a control at its place on screen, so a test covers the path from input to
// the view's signal. The settings test checks the container's list of templates instead. The
// constructor attaches tasks, tweens and canvas content before a test loads anything.
class ResultViewsTest : public ::testing::Test {
 protected:
  ResultViewsTest() {
    pv::tasks::Attach(t.engine());
    pv::tween::Attach(t.engine());
    pv::canvas::UseContent(t.engine(), content);
    canvas.AddComponent<pv::canvas::Canvas>().referenceSize = {1080, 1920};
    pv::canvas::RectOf(canvas);
  }
  template <typename View>
  View& Instantiate(const std::string& file) {
    pv::SceneObject& root = content.Instantiate(*content.LoadTemplate(file), {.parent = &canvas.transform(), .beforeActivation = {}});
    View* view = root.GetComponent<View>();
    EXPECT_NE(view, nullptr) << file;
    return *view;
  }
  // The press goes in as mouse input at the control's centre and not as a call to its handler,
  // with frames run after each half so the UI sees the button down before it sees it up.
  void Tap(const pv::Component& control) {
    pv::Vec2 at = pv::canvas::RectOf(control.sceneObject()).screenRect().center();
    t->input().FeedMouseButton(true, at);
    t.Frames();
    t->input().FeedMouseButton(false, at);
    t.Frames();
  }

  // Declared first because the initialisers of content and canvas below use the engine, and
  // members are built in declaration order.
  pv::testing::TestEngine t;
  pv::assets::Content& content = t->AddSubsystem(std::make_unique<pv::assets::Content>(t.engine(), pv::testing::ContentFolder()));
  pv::SceneObject& canvas = t->CreateObject("Canvas");
};

TEST_F(ResultViewsTest, EveryViewTemplateOfTheWindowSystemCarriesADistinctView) {
  pv::LogCapture log;
  auto views = content.LoadSettings<WindowsViewContainer>("settings/WindowsViewContainer.json");
  std::set<std::type_index> types;
  for (const auto& view : views->appViews) {
    std::type_index type = WindowsViewContainer::ViewTypeOf(*view);
    EXPECT_NE(type, std::type_index(typeid(void))) << view->assetPath();
    types.insert(type);
  }
  // A set drops repeats, so three entries of which two share a view type would give 2 against 3
  // and fail.
  EXPECT_EQ(types.size(), views->appViews.size());
  views->Initialize();
  EXPECT_EQ(log.Count(pv::LogLevel::Error), 0);
}

TEST_F(ResultViewsTest, WinAndFailButtonsDoNothingWhileTheViewIsNotInteractable) {
  auto& win = Instantiate<WinMiniGameWindowView>("templates/ui/WinMiniGameWindowView.json");
  auto& fail = Instantiate<FailMiniGameWindowView>("templates/ui/FailMiniGameWindowView.json");
  // Both windows share one canvas, so the fail window is off while the win window's buttons are
  // tapped, and the other way round below.
  fail.sceneObject().SetActive(false);
  int claims = 0, nexts = 0, continues = 0, failNexts = 0;
  pv::ScopedConnection c1(win.ClaimButtonClick, [&] { ++claims; });
  pv::ScopedConnection c2(win.MainButtonClick, [&] { ++nexts; });
  pv::ScopedConnection c3(fail.ContinueButtonClick, [&] { ++continues; });
  pv::ScopedConnection c4(fail.MainButtonClick, [&] { ++failNexts; });

  // The refused pass runs first and the counters are not reset: a press let through while not
  // interactable would give 1 instead of 0 at once, and 2 instead of 1 in the second pass.
  for (bool interactable : {false, true}) {
    win.SetViewInteractable(interactable);
    Tap(*win.claimButton);
    Tap(*win.button);
    EXPECT_EQ(claims, interactable ? 1 : 0);
    EXPECT_EQ(nexts, interactable ? 1 : 0);
  }
  win.sceneObject().SetActive(false);
  fail.sceneObject().SetActive(true);
  fail.ShowSecondChance();
  fail.ShowNoThanksButton();
  for (bool interactable : {false, true}) {
    fail.SetViewInteractable(interactable);
    Tap(*fail.continueButton);
    Tap(*fail.noThanksButton);
    EXPECT_EQ(continues, interactable ? 1 : 0);
    EXPECT_EQ(failNexts, interactable ? 1 : 0) << "no thanks is the main button's twin";
  }
}

TEST_F(ResultViewsTest, TheReviveCountdownEmptiesTheRingAndStopsWithoutItsEnd) {
  auto& fail = Instantiate<FailMiniGameWindowView>("templates/ui/FailMiniGameWindowView.json");
  int expired = 0;
  fail.StartTimer(2, [&] { ++expired; });
  EXPECT_FALSE(fail.noThanksButton->sceneObject().activeSelf());
  EXPECT_EQ(fail.continueButtonTimer->fillAmount(), 1);
  t.Seconds(1);
  float left = fail.continueButtonTimer->fillAmount();
  EXPECT_GT(left, 0);
  EXPECT_LT(left, 1);
  fail.StopTimer();
  // One second was used before the stop, so this reaches 3 s on a 2 s timer: a countdown still
  // running would have emptied the ring and called back.
  t.Seconds(2);
  EXPECT_EQ(fail.continueButtonTimer->fillAmount(), left);
  EXPECT_EQ(expired, 0);

  fail.StartTimer(0.5f, [&] { ++expired; });
  t.Seconds(0.6);
  EXPECT_EQ(expired, 1);
  EXPECT_EQ(fail.continueButtonTimer->fillAmount(), 0);
}

}  // namespace
}  // namespace palvex
