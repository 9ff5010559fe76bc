/*
 * Pins down when the engine calls each component hook: on adding, on activation, through the frame
 * loop, on destruction and on scene unload. Recorder components append "<name>.<hook>" to the
 * fixture's list, which the tests compare whole, often after clearing it so that just the latest
 * step is judged. Adding, activating and DestroyImmediate() make their calls at once, while Start
 * and the updates need a frame and Destroy() waits for the end of one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/test_engine.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"

namespace {

using Calls = std::vector<std::string>;

// Records every lifecycle call with its name.
class Recorder : public pv::Component {
 public:
  Recorder(Calls& calls, std::string name) : calls_(calls), name_(std::move(name)) {}
  // Runs inside Update() after the call is logged, so a test can change the scene in the middle of
  // a frame.
  std::function<void()> onUpdate;

 protected:
  void Awake() override { Log("Awake"); }
  void OnEnable() override { Log("OnEnable"); }
  void Start() override { Log("Start"); }
  void Update() override {
    Log("Update");
    // Calling an empty std::function would throw, and a Recorder starts with none set.
    if (onUpdate) onUpdate();
  }
  void FixedUpdate() override { Log("FixedUpdate"); }
  void LateUpdate() override { Log("LateUpdate"); }
  void OnDisable() override { Log("OnDisable"); }
  void OnDestroy() override { Log("OnDestroy"); }
  void OnApplicationFocus(bool focus) override { Log(focus ? "Focus" : "Unfocus"); }

 private:
  void Log(const char* what) { calls_.push_back(name_ + "." + what); }
  Calls& calls_;
  std::string name_;
};

class LifecycleTest : public ::testing::Test {
 protected:
  Calls calls;  // outlives the engine: components log into it while the engine shuts down
  pv::testing::TestEngine engine;
  // Initialised from engine, so it must stay declared after it. The engine owns the object: once a
  // test destroys it, this reference dangles and only handles may be asked.
  pv::SceneObject& object = engine->CreateObject("Object");
};

TEST_F(LifecycleTest, RunsCallsInOrderOverAComponentsLife) {
  // On an active object, Awake and OnEnable run inside AddComponent(); Start waits for a frame.
  object.AddComponent<Recorder>(calls, "a");
  EXPECT_EQ(calls, (Calls{"a.Awake", "a.OnEnable"}));
  calls.clear();

  // The first frame: 1/60 s is less than a fixed step, so no FixedUpdate yet.
  engine.Frames(1);
  EXPECT_EQ(calls, (Calls{"a.Start", "a.Update", "a.LateUpdate"}));
  calls.clear();

  engine.Frames(1);  // the accumulated 2/60 s hold one 0.02 s step, which runs before Update
  EXPECT_EQ(calls, (Calls{"a.FixedUpdate", "a.Update", "a.LateUpdate"}));
  calls.clear();

  engine->Destroy(object);
  EXPECT_TRUE(calls.empty()) << "Destroy waits for the end of the frame";
  engine.Frames(1);
  // The object lives through this frame, so update hooks may come first; only the last two calls
  // are compared.
  ASSERT_GE(calls.size(), 2u);
  EXPECT_EQ(calls[calls.size() - 2], "a.OnDisable");
  EXPECT_EQ(calls.back(), "a.OnDestroy");
}

TEST_F(LifecycleTest, InactiveObjectDefersAwakeUntilActivated) {
  object.SetActive(false);
  object.AddComponent<Recorder>(calls, "a");
  // Frames alone do not wake the component; it takes the activation below, which makes both calls
  // at once.
  engine.Frames(2);
  EXPECT_TRUE(calls.empty());

  object.SetActive(true);
  EXPECT_EQ(calls, (Calls{"a.Awake", "a.OnEnable"}));
  object.SetActive(false);
  EXPECT_EQ(calls.back(), "a.OnDisable");
}

TEST_F(LifecycleTest, ParentActivationReachesChildrenAndDisabledComponentsStayQuiet) {
  pv::SceneObject& child = engine->scenes().activeScene().CreateObject("Child", &object.transform());
  auto& quiet = child.AddComponent<Recorder>(calls, "quiet");
  // The component was awake and enabled before this line. The clear below drops those calls, so
  // any later "quiet" entry fails the comparison.
  quiet.SetEnabled(false);
  calls.clear();
  auto& c = child.AddComponent<Recorder>(calls, "c");
  object.SetActive(false);
  // activeSelf() is the child's own flag and stays true, while activeInHierarchy() also depends on
  // the parent.
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_TRUE(child.activeSelf());
  // OnDisable comes without a Start, since no frame has run yet.
  EXPECT_EQ(calls, (Calls{"c.Awake", "c.OnEnable", "c.OnDisable"}));
  calls.clear();

  engine.Frames(1);
  EXPECT_TRUE(calls.empty()) << "nothing updates under an inactive parent";
  object.SetActive(true);
  engine.Frames(1);
  // Awake is not repeated, and the Start still due comes now. The fixed step of this second frame
  // runs before Start, so c gets no FixedUpdate.
  EXPECT_EQ(calls, (Calls{"c.OnEnable", "c.Start", "c.Update", "c.LateUpdate"}));
  EXPECT_FALSE(quiet.isActiveAndEnabled());
  EXPECT_TRUE(c.isActiveAndEnabled());
}

TEST_F(LifecycleTest, NeverAwokenComponentGetsNoOnDestroy) {
  object.SetActive(false);
  object.AddComponent<Recorder>(calls, "a");
  // Added under an inactive object, the component was never awoken, so there is no Awake or
  // OnEnable for the closing calls to match.
  engine->DestroyImmediate(object);
  EXPECT_TRUE(calls.empty());
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
  auto& a = object.AddComponent<Recorder>(calls, "a");
  engine.Frames(1);
  a.onUpdate = [&] {
    a.onUpdate = nullptr;
    object.AddComponent<Recorder>(calls, "b");
  };
  calls.clear();
  engine.Frames(1);
  // b wakes in the middle of a's Update but gets neither Update nor LateUpdate in this frame.
  EXPECT_EQ(calls, (Calls{"a.FixedUpdate", "a.Update", "b.Awake", "b.OnEnable", "a.LateUpdate"}));
  calls.clear();
  engine.Frames(1);
  // Start runs between the fixed step and Update, so b misses this FixedUpdate and joins from
  // Update on.
  EXPECT_EQ(calls, (Calls{"a.FixedUpdate", "b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(LifecycleTest, FocusReachesActiveComponentsAndListeners) {
  object.AddComponent<Recorder>(calls, "a");
  engine.Frames(1);
  std::vector<bool> heard;
  // Focus travels by two routes, the component hook and this event; both must hear the loss, then
  // the return.
  engine->focusChanged.Subscribe([&](bool focus) { heard.push_back(focus); });
  calls.clear();
  engine->RaiseFocus(false);
  engine->RaiseFocus(true);
  EXPECT_EQ(calls, (Calls{"a.Unfocus", "a.Focus"}));
  EXPECT_EQ(heard, (std::vector<bool>{false, true}));
}

TEST_F(LifecycleTest, HandlesReadEmptyOnceTargetsAreGone) {
  pv::SceneObject& child = engine->scenes().activeScene().CreateObject("Child", &object.transform());
  auto& component = child.AddComponent<Recorder>(calls, "c");
  pv::Handle<pv::SceneObject> objectHandle = object.handle();
  pv::Handle<pv::SceneObject> childHandle = child.handle();
  pv::Handle<Recorder> componentHandle = pv::HandleOf(component);

  // One call on the parent has to empty three handles: its own, the child's and that of the
  // child's component.
  engine->Destroy(object);
  EXPECT_TRUE(objectHandle) << "deferred: still there until the end of the frame";
  EXPECT_TRUE(object.markedForDestroy());
  engine.Frames(1);
  EXPECT_FALSE(objectHandle);
  EXPECT_FALSE(childHandle) << "children go with their parent";
  EXPECT_FALSE(componentHandle);
  EXPECT_EQ(componentHandle.get(), nullptr);
  // The fixture's object was the only root, as Child hung below it.
  EXPECT_EQ(engine->scenes().activeScene().rootCount(), 0);
}

TEST_F(LifecycleTest, DestroyImmediateOfOneComponentKeepsTheObject) {
  auto& a = object.AddComponent<Recorder>(calls, "a");
  object.AddComponent<Recorder>(calls, "b");
  calls.clear();
  engine->DestroyImmediate(a);
  // a never started, but it was awake and enabled, so it still gets both closing calls.
  EXPECT_EQ(calls, (Calls{"a.OnDisable", "a.OnDestroy"}));
  EXPECT_EQ(object.components().size(), 1u);
  calls.clear();
  engine.Frames(1);
  EXPECT_EQ(calls, (Calls{"b.Start", "b.Update", "b.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyedDuringUpdateStopsBeforeTheNextCall) {
  auto& a = object.AddComponent<Recorder>(calls, "a");
  pv::SceneObject& other = engine->CreateObject("Other");
  other.AddComponent<Recorder>(calls, "b");
  engine.Frames(1);
  // b's Update is still due in the same pass when its object goes.
  a.onUpdate = [&] { engine->DestroyImmediate(other); };
  calls.clear();
  engine.Frames(1);
  // b's closing calls fall inside a's Update, and nothing follows them: the frame loop must not
  // touch a component that was destroyed under it.
  EXPECT_EQ(calls, (Calls{"a.FixedUpdate", "b.FixedUpdate", "a.Update", "b.OnDisable", "b.OnDestroy", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, PersistentObjectsSurviveSceneUnload) {
  pv::Scene& first = engine->scenes().activeScene();
  pv::SceneObject& keeper = first.CreateObject("Keeper");
  keeper.AddComponent<Recorder>(calls, "k");
  // This takes the object out of its scene, so the unload below no longer reaches it.
  engine->scenes().MarkPersistent(keeper);
  pv::Handle<pv::SceneObject> keeperHandle = keeper.handle();
  pv::Handle<pv::SceneObject> goneHandle = object.handle();
  engine->scenes().UnloadScene(first);
  EXPECT_FALSE(goneHandle);
  ASSERT_TRUE(keeperHandle);
  EXPECT_EQ(keeperHandle->scene(), &engine->scenes().persistentScene());
  // Neither the move to the persistent scene nor the unload disables k or wakes it again.
  EXPECT_EQ(calls, (Calls{"k.Awake", "k.OnEnable"}));
}

}  // namespace
