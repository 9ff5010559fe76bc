/*
 * Checks small helpers for times, animators and transforms; the animator test builds its object
 * from a template and moves the engine's clock, since the task ends only as engine time passes.
 */
#include <gtest/gtest.h>

#include "common/content_stage.h"
#include "platform/anim/animator.h"
#include "platform/engine/scene.h"
#include "shared/date_time_extensions.h"
#include "shared/engine_extensions.h"

namespace palvex {
namespace {

class EngineExtensionsTest : public pv::testing::ContentStage {};

TEST(DateTimeExtensionsTest, UnixSecondsAndDurations) {
  using namespace DateTimeExtensions;
  EXPECT_EQ(ToUnixTime(FromUnixTime(1700000000)), 1700000000);
  // Part of a second is cut off, not rounded: 1999 ms is 1 s.
  EXPECT_EQ(ToUnixTime(DateTime{} + std::chrono::milliseconds(1999)), 1);
  struct Case {
    int seconds;
    const char* text;
  };
  // 3909 is 1 h, 5 min and 9 s. Hours run on past 24 and past two digits, and a negative duration
  // gets one sign in front of the whole text.
  for (Case c : {Case{3909, "01:05:09"}, Case{0, "00:00:00"}, Case{360000, "100:00:00"}, Case{-61, "-00:01:01"}}) {
    EXPECT_EQ(ToHhMmSs(c.seconds), c.text);
  }
}

TEST_F(EngineExtensionsTest, PlayAwaitableEndsWhenTheClipHasPlayedAndFailsForAMissingClip) {
  Write("templates/Panel.json", R"({"kind": "template", "root": {"name": "Panel", "components": [
    {"type": "Animator", "fields": {"speed": 2, "states": [{"name": "idle"}, {"name": "show", "clip": "show"}],
      "clips": [{"name": "show", "length": 1}]}}]}})");
  auto* animator = Instantiate("templates/Panel.json").GetComponent<pv::anim::Animator>();
  pv::Task<void> played = EngineExtensions::PlayAwaitable(*animator, "show");
  EXPECT_TRUE(animator->IsInState("show"));
  engine.Seconds(0.4);
  EXPECT_FALSE(played.IsCompleted());
  engine.Seconds(0.2);  // one second of clip at twice the speed
  EXPECT_TRUE(played.IsCompletedSuccessfully());

  // A missing clip does not throw out of the call: the task comes back already failed, and its
  // message names the clip and the animator's object.
  pv::Task<void> missing = EngineExtensions::PlayAwaitable(*animator, "hide");
  ASSERT_TRUE(missing.IsFaulted());
  try {
    std::rethrow_exception(missing.Exception());
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Not found clip : hide in animator : Panel");
  }
}

TEST_F(EngineExtensionsTest, SetParentWithResetPositionLeavesTheIdentityUnderTheNewParent) {
  pv::SceneObject& parent = engine->CreateObject("Parent");
  parent.transform().SetLocalPosition({5, 0, 0});
  pv::SceneObject& child = engine->CreateObject("Child");
  child.transform().SetLocalPosition({1, 2, 3});
  child.transform().SetLocalEulerAngles({0, 90, 0});
  child.transform().SetLocalScale({2, 2, 2});
  EngineExtensions::SetParentWithResetPosition(child.transform(), &parent.transform());
  EXPECT_EQ(child.parent(), &parent);
  // The child's old local position (1, 2, 3) is dropped; had it been kept, the child would be at
  // (6, 2, 3).
  EXPECT_EQ(child.transform().position(), pv::Vec3(5, 0, 0));
  EXPECT_EQ(child.transform().localScale(), pv::Vec3(1, 1, 1));
  EXPECT_EQ(child.transform().localRotation(), pv::Quat(1, 0, 0, 0));
}

}  // namespace
}  // namespace palvex
