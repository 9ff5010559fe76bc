/*
 * SDL pointer events are built by hand, fed to the engine's input and read back after a frame. The
 * tests cover the conversion from window points or normalised touches to pixels counted from the
 * bottom-left, and which events may press the pointer at all.
 */
#include "platform/render/sdl_input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "common/test_engine.h"
#include "platform/engine/input.h"

namespace pv::render {
namespace {

// A 540 × 960 point window drawn at 1080 × 1920 pixels (a high-density screen).
constexpr glm::ivec2 kPoints{540, 960};
constexpr glm::ivec2 kPixels{1080, 1920};

TEST(SdlInputTest, WindowPointsBecomePixelsFromTheBottomLeft) {
  testing::TestEngine engine;
  Input& input = engine->input();

  SDL_Event press{};
  press.type = SDL_MOUSEBUTTONDOWN;
  press.button.button = SDL_BUTTON_LEFT;
  press.button.x = 10;  // points from the top-left
  press.button.y = 20;
  EXPECT_TRUE(FeedPointerEvent(press, input, kPoints, kPixels));
  // A fed event becomes visible in the input state once a frame has run.
  engine.Frames();
  EXPECT_TRUE(input.pointerHeld());
  // The scale is 2, so (10, 20) points are (20, 40) pixels from the top-left, and y flips to 1920
  // - 40 = 1880.
  EXPECT_EQ(input.pointerPosition(), Vec2(20, 1920 - 40));

  // Touches arrive normalised to the window, also from the top-left.
  SDL_Event touch{};
  touch.type = SDL_FINGERDOWN;
  touch.tfinger.fingerId = 7;
  touch.tfinger.x = 0.25f;
  touch.tfinger.y = 0.75f;
  FeedPointerEvent(touch, input, kPoints, kPixels);
  engine.Frames();
  const Touch* finger = input.FindTouch(7);
  ASSERT_NE(finger, nullptr);
  EXPECT_EQ(finger->phase, TouchPhase::Began);
  // 0.25 × 1080 = 270. 0.75 × 1920 = 1440 from the top, which leaves 480 from the bottom.
  EXPECT_EQ(finger->position, Vec2(270, 480));
}

TEST(SdlInputTest, OnlyThePrimaryButtonAndRealMousePress) {
  testing::TestEngine engine;
  Input& input = engine->input();
  SDL_Event right{};
  right.type = SDL_MOUSEBUTTONDOWN;
  right.button.button = SDL_BUTTON_RIGHT;
  // Starting from the same event, this one gets the left button, so just its source device keeps
  // it from pressing.
  SDL_Event fromTouch = right;
  fromTouch.button.button = SDL_BUTTON_LEFT;
  fromTouch.button.which = SDL_TOUCH_MOUSEID;  // the copy SDL makes of a touch
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  // The return value says whether the event is of a pointer kind, not whether it had an effect:
  // both ignored presses give true, the key gives false.
  EXPECT_TRUE(FeedPointerEvent(right, input, kPoints, kPixels));
  EXPECT_TRUE(FeedPointerEvent(fromTouch, input, kPoints, kPixels));
  EXPECT_FALSE(FeedPointerEvent(key, input, kPoints, kPixels));
  engine.Frames();
  EXPECT_FALSE(input.pointerHeld());
}

}  // namespace
}  // namespace pv::render
