// The window system over real view templates: the stack rules, interactivity around shows and
// hides, the screen animator's timing, and the errors of bad window types and missing templates.
#include <gtest/gtest.h>

#include "platform/anim/animator.h"
#include "platform/assets/registry.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_object.h"
#include "ui/windows/window_commands.h"
#include "ui/windows/window_controller.h"
#include "ui/windows/windows_controller.h"
#include "windows_fixture.h"

namespace palvex::testing {
namespace {

// Runs the window system in a real scope over small templates written to disk, and follows the
// stack, the views' visibility and the returned tasks as engine time passes. Each view class here
// has its own controller type; templates are found by view class and controllers by controller
// type. WindowsControllerTest writes the templates and builds the scope, a show then creates the
// controller and view it needs, and t.Seconds moves the animations on. The duplicate test builds
// its own scope from the bare fixture, because its list of templates differs.
class PlainView : public BaseWindowView {};
class ModalView : public BaseWindowView {};
class AnimatedView : public BaseAnimatedWindowView {};
class BareAnimatedView : public BaseAnimatedWindowView {};
class UnlistedView : public BaseWindowView {};
// The string is the name a template's JSON uses for the component, so it must match the one SetUp
// passes to WriteView.
PV_REGISTER_COMPONENT(PlainView, "PlainView");
PV_REGISTER_COMPONENT(ModalView, "ModalView");
PV_REGISTER_COMPONENT(AnimatedView, "AnimatedView");
PV_REGISTER_COMPONENT(BareAnimatedView, "BareAnimatedView");
PV_REGISTER_COMPONENT(UnlistedView, "UnlistedView");

// Counts its constructions and disposals; opens another window through a provider.
template <typename View>
class Controller : public BaseWindowController<View> {
 public:
  using Inject = pv::di::Ctor<ShowWindowCommandProvider&>;
  explicit Controller(ShowWindowCommandProvider& show) : show(show) { ++constructed; }
  ShowWindowCommandProvider& show;
  // Static, so there is one counter per View type and it lives for the whole process: tests
  // compare with a value read beforehand, not with 0.
  static inline int constructed = 0;
  static inline int disposed = 0;
  bool sawViewAtInitialize = false;

 protected:
  // Records whether the base had set the view by the time this hook ran. The call needs this->
  // because the base class depends on the template parameter.
  void DoInitialize() override { sawViewAtInitialize = this->WindowView() != nullptr; }
  void DoDispose() override { ++disposed; }
};
using PlainController = Controller<PlainView>;
using ModalController = Controller<ModalView>;
using AnimatedController = Controller<AnimatedView>;
using BareAnimatedController = Controller<BareAnimatedView>;
using UnlistedController = Controller<UnlistedView>;
// Known by type from the start, so a test that names one by type alone does not depend on an
// earlier test having shown it in the same process.
PALVEX_REGISTER_WINDOW(ModalController);

// Show 0.5 s, hide 0.3 s, scaling the root.
constexpr const char* kAnimator = R"({"type": "Animator", "fields": {
  "defaultState": "idle",
  "states": [{"name": "idle"}, {"name": "show", "clip": "show"}, {"name": "hide", "clip": "hide"}],
  "triggers": [{"name": "show", "state": "show"}, {"name": "hide", "state": "hide"}],
  "clips": [
    {"name": "show", "length": 0.5, "tracks": [{"path": "", "property": "Scale", "keys": [{"time": 0, "value": [0.5, 0.5, 1]}, {"time": 0.5, "value": [1, 1, 1]}]}]},
    {"name": "hide", "length": 0.3, "tracks": [{"path": "", "property": "Scale", "keys": [{"time": 0, "value": [1, 1, 1]}, {"time": 0.3, "value": [0.5, 0.5, 1]}]}]}
  ]}}, {"type": "ScreenAnimator", "fields": {"windowAnimators": ["@AnimatedView"]}})";

class WindowsControllerTest : public WindowsTest {
 protected:
  // The templates must be on disk before Build, which loads the list of them. UnlistedView gets
  // none, and the missing-template test relies on that.
  void SetUp() override {
    WriteView("templates/Plain.json", "PlainView");
    WriteView("templates/Modal.json", "ModalView");
    WriteView("templates/Animated.json", "AnimatedView", kAnimator);
    WriteView("templates/BareAnimated.json", "BareAnimatedView", R"({"type": "ScreenAnimator"})");
    // Pasted as is between the brackets of a JSON array, so each path brings its own quotes and
    // the commas.
    Build(R"("templates/Plain.json", "templates/Modal.json", "templates/Animated.json", "templates/BareAnimated.json")");
    windows = &scope.Resolve<WindowsController>();
  }
  template <typename T>
  T& Built() {
    T* controller = windows->Find<T>();
    EXPECT_NE(controller, nullptr);
    return *controller;
  }
  template <typename T>
  pv::SceneObject& ViewObject() {
    return Built<T>().WindowView()->sceneObject();
  }
  // Gives a braced list a type, which EXPECT_EQ needs for its operand. List the windows from the
  // bottom of the stack to the top.
  std::vector<IWindowController*> Stack(std::initializer_list<IWindowController*> controllers) { return controllers; }

  WindowsController* windows = nullptr;
};

TEST_F(WindowsControllerTest, ShowWindowHidesTheWindowBelowAndHideWindowBringsItBack) {
  windows->ShowWindow<AnimatedController>();
  t.Seconds(0.6);
  pv::SceneObject& a = ViewObject<AnimatedController>();
  ASSERT_TRUE(a.activeSelf());
  EXPECT_TRUE(Built<AnimatedController>().sawViewAtInitialize);
  EXPECT_EQ(a.transform().parent(), &windowsRoot->transform());

  pv::Task<void> shown = windows->ShowWindow<PlainController>();
  // The stack changes during the call itself, before a frame runs; only the views take time.
  EXPECT_EQ(windows->openedWindows(), Stack({&Built<AnimatedController>(), &Built<PlainController>()}));
  EXPECT_TRUE(ViewObject<PlainController>().activeSelf());
  EXPECT_TRUE(a.activeSelf()) << "A animates out before it goes";
  t.Seconds(0.4);
  EXPECT_TRUE(shown.IsCompletedSuccessfully());
  EXPECT_FALSE(a.activeSelf());

  pv::Task<void> hidden = windows->HideWindow();
  EXPECT_EQ(windows->openedWindows(), Stack({&Built<AnimatedController>()}));
  EXPECT_TRUE(a.activeSelf());
  EXPECT_FALSE(ViewObject<PlainController>().activeSelf()) << "a plain view goes at once";
  t.Seconds(0.6);
  EXPECT_TRUE(hidden.IsCompletedSuccessfully());
  EXPECT_TRUE(Built<AnimatedController>().WindowView()->interactable());
}

TEST_F(WindowsControllerTest, AModalWindowLeavesTheWindowBelowShowingAndHidesAlone) {
  windows->ShowWindow<AnimatedController>();
  t.Seconds(0.6);
  windows->ShowModalWindow<ModalController>();
  t.Seconds(0.6);
  EXPECT_TRUE(ViewObject<AnimatedController>().activeSelf());
  // After ShowWindow this view would be off by now, its hide clip being 0.3 s; a modal window
  // leaves it active and interactable.
  EXPECT_TRUE(Built<AnimatedController>().WindowView()->interactable());
  EXPECT_EQ(ViewObject<ModalController>().transform().GetSiblingIndex(), windowsRoot->transform().childCount() - 1)
      << "the newest view is drawn in front";

  // The task is complete on return, because ModalView has no animation to wait for.
  EXPECT_TRUE(windows->HideModalWindow().IsCompletedSuccessfully());
  EXPECT_EQ(windows->openedWindows(), Stack({&Built<AnimatedController>()}));
  EXPECT_FALSE(Built<ModalController>().WindowView()->interactable());
  EXPECT_FALSE(ViewObject<ModalController>().activeSelf());
  EXPECT_TRUE(Built<AnimatedController>().WindowView()->interactable()) << "the window below never left";
}

TEST_F(WindowsControllerTest, HidingAnEmptyStackDoesNothingAndCompletesAtOnce) {
  EXPECT_TRUE(windows->HideWindow().IsCompletedSuccessfully());
  EXPECT_TRUE(windows->HideModalWindow().IsCompletedSuccessfully());
  EXPECT_TRUE(windows->openedWindows().empty());
}

TEST_F(WindowsControllerTest, ATypeIsBuiltOnceAndMayBeOnTheStackTwice) {
  int before = PlainController::constructed;
  windows->ShowWindow<PlainController>();
  windows->ShowModalWindow<PlainController>();
  EXPECT_EQ(PlainController::constructed, before + 1);
  // Both entries are the same pointer: the second show pushes the existing controller again.
  EXPECT_EQ(windows->openedWindows(), Stack({&Built<PlainController>(), &Built<PlainController>()}));
  // Four templates are listed but one was shown: a view is created when first needed, and the
  // second show reuses it.
  EXPECT_EQ(windowsRoot->transform().childCount(), 1);
}

TEST_F(WindowsControllerTest, AnAnimatedViewIsNotInteractableUntilItsShowHasPlayed) {
  int shows = 0, hides = 0;
  windows->ShowWindow<AnimatedController>();
  // Fetched after the show, since the view does not exist before it. Connecting to onShow this
  // late still works because it fires when the clip ends, not when it starts.
  ScreenAnimator& animator = *ViewObject<AnimatedController>().GetComponent<ScreenAnimator>();
  EXPECT_FLOAT_EQ(animator.showLength(), 0.5f);
  EXPECT_FLOAT_EQ(animator.hideLength(), 0.3f);
  pv::ScopedConnection onShow(animator.onShow, [&] { ++shows; });
  pv::ScopedConnection onHide(animator.onHide, [&] { ++hides; });
  BaseWindowView& animated = *Built<AnimatedController>().WindowView();
  // 0.4 s is short of the 0.5 s clip; the next 0.2 s bring it to 0.6 s, past the end, and only
  // then do interactivity and onShow come.
  t.Seconds(0.4);
  EXPECT_FALSE(animated.interactable());
  EXPECT_EQ(shows, 0);
  t.Seconds(0.2);
  EXPECT_TRUE(animated.interactable());
  EXPECT_EQ(shows, 1);

  windows->HideWindow();
  EXPECT_FALSE(animated.interactable());
  // Interactivity ends at once but the view stays for its clip: still active at 0.2 s of 0.3 s,
  // gone by 0.4 s.
  t.Seconds(0.2);
  EXPECT_TRUE(animated.sceneObject().activeSelf());
  t.Seconds(0.2);
  EXPECT_FALSE(animated.sceneObject().activeSelf());
  EXPECT_EQ(hides, 1);
}

TEST_F(WindowsControllerTest, AScreenAnimatorWithoutAnimatorsShowsAndHidesAtOnce) {
  pv::Task<void> shown = windows->ShowWindow<BareAnimatedController>();
  // No frame has run: without windowAnimators there is nothing to wait for, so the task completes
  // inside the call.
  EXPECT_TRUE(shown.IsCompletedSuccessfully());
  EXPECT_TRUE(Built<BareAnimatedController>().WindowView()->interactable());
  EXPECT_TRUE(windows->HideWindow().IsCompletedSuccessfully());
  EXPECT_FALSE(ViewObject<BareAnimatedController>().activeSelf());
}

TEST_F(WindowsControllerTest, CommandsFromProvidersDriveTheSameStack) {
  auto& show = scope.Resolve<ShowWindowCommandProvider>();
  auto& showModal = scope.Resolve<ShowModalWindowCommandProvider>();
  auto& hide = scope.Resolve<HideWindowCommandProvider>();
  auto& hideModal = scope.Resolve<HideModalWindowCommandProvider>();
  show.Create()->Execute<PlainController>();
  showModal.Create()->Execute(typeid(ModalController));
  EXPECT_EQ(windows->openedWindows().size(), 2u);
  hideModal.Create()->Execute();
  hide.Create()->Execute();
  EXPECT_TRUE(windows->openedWindows().empty());
  EXPECT_NE(show.Create(), show.Create()) << "a new command per request";
}

TEST_F(WindowsControllerTest, ATypeThatIsNoWindowControllerIsRefusedAndNothingIsPushed) {
  pv::Task<void> shown = windows->ShowWindow(typeid(std::string));
  // The refusal arrives in the task, not as a throw from ShowWindow. ASSERT ends the test here if
  // there is none, because std::rethrow_exception must not be given a null pointer.
  ASSERT_TRUE(shown.IsFaulted());
  try {
    std::rethrow_exception(shown.Exception());
  } catch (const std::exception& e) {
    // The type name is spelled as libstdc++ has it, so the expected text depends on that library.
    EXPECT_STREQ(e.what(),
                 "You're trying to show the invalid window : std::__cxx11::basic_string<char, std::char_traits<char>, "
                 "std::allocator<char> >. Type must contains IWindowController");
  }
  EXPECT_TRUE(windows->openedWindows().empty());
  EXPECT_TRUE(windows->ShowWindow<PlainController>().IsCompletedSuccessfully()) << "the system stays usable";
}

TEST_F(WindowsControllerTest, AViewWithoutTemplateIsLoggedAndItsWindowCannotShow) {
  pv::LogCapture log;
  pv::Task<void> shown = windows->ShowWindow<UnlistedController>();
  EXPECT_EQ(log.Count(pv::LogLevel::Error,
                      "Windows container does not contain view with type : palvex::testing::(anonymous namespace)::UnlistedView"),
            1);
  // The controller is built and can be found even so; it just has no view.
  EXPECT_EQ(windows->Find<UnlistedController>()->WindowView(), nullptr);
  EXPECT_TRUE(shown.IsFaulted());
  shown.Exception();
}

TEST_F(WindowsControllerTest, EndingTheScopeDisposesEveryBuiltController) {
  windows->ShowWindow<PlainController>();
  windows->ShowModalWindow<ModalController>();
  int plain = PlainController::disposed, modal = ModalController::disposed;
  // The fixture's destructor calls End again, so End has to tolerate a second call.
  scope.End();
  EXPECT_EQ(PlainController::disposed, plain + 1);
  EXPECT_EQ(ModalController::disposed, modal + 1);
}

class DuplicateViewsTest : public WindowsTest {};

TEST_F(DuplicateViewsTest, ASecondTemplateOfOneViewClassIsLoggedAndTheFirstKept) {
  WriteView("templates/First.json", "PlainView");
  // Written by hand because WriteView names the root after the view class: here the name "Second"
  // is what tells the two templates apart.
  Write("templates/Second.json",
        R"({"kind": "template", "root": {"name": "Second", "components": [{"type": "RectTransform"}, {"type": "PlainView"}]}})");
  pv::LogCapture log;
  // Three entries for one class: the first is kept and each of the other two logs an error, hence
  // the count of 2. The same file listed twice counts as a repeat as well.
  Build(R"("templates/First.json", "templates/Second.json", "templates/Second.json")");
  scope.Resolve<WindowsController>().ShowWindow<PlainController>();
  EXPECT_EQ(log.Count(pv::LogLevel::Error, "Windows container already has view with type : palvex::testing::(anonymous namespace)::PlainView"), 2);
  EXPECT_EQ(scope.Resolve<WindowsController>().Find<PlainController>()->WindowView()->sceneObject().name(), "PlainView");
}

}  // namespace
}  // namespace palvex::testing
