/*
 * Translates one SDL event at a time into mouse or touch calls on the input model, turning both
 * window points and 0..1 finger positions into bottom-left pixels.
 */
#include "platform/render/sdl_input.h"

#include <SDL.h>

#include "platform/engine/input.h"

namespace pv::render {

namespace {
// With a window of 540x960 points and 1080x1920 pixels, (100, 200) scales by 2 to x = 200 and y =
// 1920 - 400 = 1520. The floor of 1 keeps a zero-sized window from dividing by zero.
Vec2 FromPoints(int x, int y, glm::ivec2 points, glm::ivec2 pixels) {
  Vec2 scale = Vec2(pixels) / glm::max(Vec2(points), Vec2(1));
  return {float(x) * scale.x, float(pixels.y) - float(y) * scale.y};
}
Vec2 FromNormalised(float x, float y, glm::ivec2 pixels) {
  return {x * float(pixels.x), (1 - y) * float(pixels.y)};
}
// SDL numbers fingers with 64-bit ids; small per-device ids fit, larger ones are folded.
int FingerId(SDL_FingerID id) { return int(id & 0x7fffffff); }
}  // namespace

bool FeedPointerEvent(const SDL_Event& event, Input& input, glm::ivec2 pointsSize, glm::ivec2 pixelSize) {
  switch (event.type) {
    case SDL_MOUSEMOTION:
      // Mouse events that SDL makes from touches are consumed unfed, since the finger events
      // already carry them.
      if (event.motion.which == SDL_TOUCH_MOUSEID) return true;
      input.FeedMouseMove(FromPoints(event.motion.x, event.motion.y, pointsSize, pixelSize));
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Buttons other than the left are swallowed too: the result is true though nothing was fed.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return true;
      input.FeedMouseButton(event.type == SDL_MOUSEBUTTONDOWN,
                            FromPoints(event.button.x, event.button.y, pointsSize, pixelSize));
      return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      TouchPhase phase = event.type == SDL_FINGERDOWN   ? TouchPhase::Began
                         : event.type == SDL_FINGERUP ? TouchPhase::Ended
                                                      : TouchPhase::Moved;
      input.FeedTouch(FingerId(event.tfinger.fingerId), phase, FromNormalised(event.tfinger.x, event.tfinger.y, pixelSize));
      return true;
    }
    default:
      return false;
  }
}

}  // namespace pv::render
