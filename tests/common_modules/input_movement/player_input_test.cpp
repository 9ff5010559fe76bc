// The touch and mouse inputs fed with real input events in the headless engine: drags past the
// threshold, holds after the delay, the followed finger among several, and touch ends.
#include <gtest/gtest.h>

#include "common_modules/input_movement/editor_player_input.h"
#include "common_modules/input_movement/touch_push_player_input.h"
#include "input_stage.h"
#include "platform/engine/log.h"

namespace palvex::testing {
namespace {

using pv::TouchPhase;

// The headless screen: 540 x 960 pixels.
constexpr pv::Vec2 kScreen{540, 960};

// Reads the thresholds from the settings in the scope, so the tests work in multiples of them
// instead of fixed delays and distances. The recorder listens to the scope's own input from the
// start.
class PlayerInputTest : public ::testing::Test {
 protected:
  PlayerInputTest() {
    stage.Build();
    settings = &stage.scope.Resolve<PlayerInputSettings>();
    stage.scope.Resolve<IPlayerInput>().Subscribe(gestures);
  }
  // A movement of `fraction` of the screen width, along x.
  pv::Vec2 Across(float fraction) const { return {kScreen.x * fraction, 0}; }

  InputStage stage;
  const PlayerInputSettings* settings = nullptr;
  GestureRecorder gestures;
};

TEST_F(PlayerInputTest, AMoveIsADragOfTheScreenFractionAndRestingPastTheDelayHoldsEveryFrame) {
  stage.Touch(1, TouchPhase::Began, {100, 100});
  stage.Frames();
  // The finger moves 54 of 540 pixels across and 96 of 960 up, so each axis is divided by its own
  // screen size and both offsets are 0.1.
  stage.Touch(1, TouchPhase::Moved, {154, 196});
  stage.Frames();
  ASSERT_EQ(gestures.drags.size(), 1u);
  EXPECT_EQ(gestures.drags[0].inputPos, pv::Vec2(154, 196));
  EXPECT_FLOAT_EQ(gestures.drags[0].offset.x, 0.1f);
  EXPECT_FLOAT_EQ(gestures.drags[0].offset.y, 0.1f);

  // A move under the threshold is no drag, but it restarts the wait for a hold.
  stage.t.Seconds(settings->holdDelay * 0.8);
  stage.Touch(1, TouchPhase::Moved, pv::Vec2(154, 196) + Across(settings->moveThreshold * 0.5f));
  // By now 1.6 delays have passed since the drag, but only 0.8 since the small move. No hold yet
  // means that the small move restarted the wait.
  stage.t.Seconds(settings->holdDelay * 0.8);
  EXPECT_EQ(gestures.drags.size(), 1u);
  EXPECT_TRUE(gestures.holds.empty());

  // This brings the rest to 1.2 delays after the small move, enough for holds to begin.
  stage.t.Seconds(settings->holdDelay * 0.4);
  // How many holds have come by now depends on the frame length, so the count serves as a baseline
  // and only the next three frames are counted exactly.
  size_t holds = gestures.holds.size();
  EXPECT_GT(holds, 0u);
  stage.Frames(3);
  EXPECT_EQ(gestures.holds.size(), holds + 3) << "a hold every frame while the finger rests";

  stage.Touch(1, TouchPhase::Moved, {300, 500});
  // Five frames have to stay shorter than the hold delay, or resting at the new place would start
  // holds again. The single move event gives one drag, not one per frame.
  stage.Frames(5);
  EXPECT_EQ(gestures.drags.size(), 2u);
  EXPECT_EQ(gestures.holds.size(), holds + 3) << "moving stops the holds";

  stage.Touch(1, TouchPhase::Ended, {300, 500});
  stage.Frames();
  EXPECT_EQ(gestures.ends, 1);
}

// Finger 1 stays followed while finger 2 comes, moves and goes. Finger 2 causes no drag, yet its
// end is reported, so a listener can hear an end while the followed finger is still down.
TEST_F(PlayerInputTest, OnlyTheFirstFingerIsFollowedButEveryEndedFingerEndsATouch) {
  stage.Touch(1, TouchPhase::Began, {100, 100});
  stage.Frames();
  stage.Touch(2, TouchPhase::Began, {400, 400});
  stage.Frames();
  stage.Touch(2, TouchPhase::Moved, {200, 800});
  stage.Frames();
  EXPECT_TRUE(gestures.drags.empty()) << "the second finger is not followed";
  stage.Touch(2, TouchPhase::Ended, {200, 800});
  stage.Frames();
  EXPECT_EQ(gestures.ends, 1);

  stage.Touch(1, TouchPhase::Moved, {160, 100});
  stage.Frames();
  ASSERT_EQ(gestures.drags.size(), 1u);
  EXPECT_EQ(gestures.drags[0].inputPos, pv::Vec2(160, 100));
  stage.Touch(1, TouchPhase::Ended, {160, 100});
  stage.Frames();
  EXPECT_EQ(gestures.ends, 2);

  // Once the first lifts, the next finger that begins is followed; a canceled one ends no touch.
  stage.Touch(3, TouchPhase::Began, {50, 50});
  stage.Frames();
  stage.Touch(3, TouchPhase::Moved, {100, 50});
  stage.Frames();
  ASSERT_EQ(gestures.drags.size(), 2u);
  EXPECT_EQ(gestures.drags[1].inputPos, pv::Vec2(100, 50));
  // The count of ends stays at 2, one each from fingers 1 and 2.
  stage.Touch(3, TouchPhase::Canceled, {100, 50});
  stage.Frames();
  EXPECT_EQ(gestures.ends, 2);
}

TEST_F(PlayerInputTest, AFollowedFingerThatVanishedIsReportedAndLetGo) {
  // An input that is ticked by hand, so that it misses the frame in which its finger ended.
  TouchPushPlayerInput input;
  // This input is built outside the container, so the test passes the settings itself and decides
  // which frames it sees.
  input.Inject(*settings);
  GestureRecorder own;
  input.Subscribe(own);
  pv::LogCapture log;

  stage.Touch(1, TouchPhase::Began, {100, 100});
  stage.Frames();
  input.Tick();
  stage.Touch(1, TouchPhase::Ended, {100, 100});
  // The first frame carries the end of the touch and the second leaves it behind, both without a
  // tick, so the input still follows finger 1.
  stage.Frames(2);
  stage.Touch(2, TouchPhase::Began, {200, 200});
  stage.Frames();
  // This tick finds finger 2 on the screen but not finger 1, and logs the loss. It takes the next
  // tick to pick up finger 2, which is why one more comes before the move.
  input.Tick();
  EXPECT_EQ(log.Count(pv::LogLevel::Error, "Cannot find touch by fingerId: 1"), 1);

  input.Tick();  // follows finger 2 now
  stage.Touch(2, TouchPhase::Moved, {300, 200});
  stage.Frames();
  input.Tick();
  ASSERT_EQ(own.drags.size(), 1u);
  EXPECT_EQ(own.drags[0].inputPos, pv::Vec2(300, 200));
  // Counting errors of any text shows that the loss was reported once and not again on later
  // ticks.
  EXPECT_EQ(log.Count(pv::LogLevel::Error), 1);
}

TEST_F(PlayerInputTest, ListenersUnsubscribeThemselvesOrOneGestureAtATime) {
  IPlayerInput& input = stage.scope.Resolve<IPlayerInput>();
  GestureRecorder dragsOnly;
  // The casts choose the overload for a single gesture: `dragsOnly` hears only drags, while
  // `gestures` gives up the ends and keeps the rest.
  input.Subscribe(static_cast<IDragListener&>(dragsOnly));
  input.Unsubscribe(static_cast<IInputFinishedListener&>(gestures));

  stage.Touch(1, TouchPhase::Began, {100, 100});
  stage.Frames();
  stage.Touch(1, TouchPhase::Moved, {200, 100});
  stage.Frames();
  stage.Touch(1, TouchPhase::Ended, {200, 100});
  stage.Frames();
  EXPECT_EQ(gestures.drags.size(), 1u);
  EXPECT_EQ(gestures.ends, 0);
  EXPECT_EQ(dragsOnly.drags.size(), 1u);
  EXPECT_EQ(dragsOnly.ends, 0);

  input.Unsubscribe(gestures);
  // Unsubscribing the whole listener also works for one that had subscribed to drags alone.
  input.Unsubscribe(dragsOnly);
  stage.Touch(2, TouchPhase::Began, {100, 100});
  stage.Frames();
  stage.Touch(2, TouchPhase::Moved, {200, 100});
  stage.Frames();
  EXPECT_EQ(gestures.drags.size(), 1u);
  EXPECT_EQ(dragsOnly.drags.size(), 1u);
}

TEST_F(PlayerInputTest, TheMouseDragsHoldsAndEndsWhileItsButtonIsDown) {
  // The child scope adds the mouse input on top of the stage's scope, which stays its parent and
  // keeps its own input running beside it.
  pv::di::DiContainer editor{"Editor", &stage.scope};
  editor.Bind<EditorPlayerInput>().ToInterfacesAndSelf().AsSingle();
  editor.Build();
  GestureRecorder mouse;
  editor.Resolve<EditorPlayerInput>().Subscribe(mouse);

  pv::Input& input = stage.t->input();
  input.FeedMouseButton(true, {100, 100});
  stage.Frames();
  // Half the threshold is too little for a drag; the next move, to 54 pixels right of the press,
  // is enough.
  input.FeedMouseMove(pv::Vec2(100, 100) + Across(settings->moveThreshold * 0.5f));
  stage.Frames();
  EXPECT_TRUE(mouse.drags.empty());
  input.FeedMouseMove({154, 196});
  stage.Frames();
  ASSERT_EQ(mouse.drags.size(), 1u);
  EXPECT_EQ(mouse.drags[0].inputPos, pv::Vec2(154, 196));

  stage.t.Seconds(settings->holdDelay * 1.5);
  EXPECT_FALSE(mouse.holds.empty());
  EXPECT_EQ(mouse.ends, 0);
  input.FeedMouseButton(false, {154, 196});
  // The second frame shows that the end is reported once, not on every frame with the button up.
  stage.Frames(2);
  EXPECT_EQ(mouse.ends, 1);
  EXPECT_TRUE(gestures.drags.empty()) << "the mouse is no touch";
}

}  // namespace
}  // namespace palvex::testing
