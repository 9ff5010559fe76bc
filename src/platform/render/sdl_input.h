// Turns SDL mouse and touch events into the engine's input model: window points (origin top-left)
// become screen pixels (origin bottom-left, y up), touches keep their finger ids.
#pragma once

#include "platform/engine/math.h"

union SDL_Event;

namespace pv {
class Input;
}

namespace pv::render {

// Feeds the event to the input model; returns whether it was a pointer event.
// `pointsSize` is the window in points, `pixelSize` its drawable size.
bool FeedPointerEvent(const SDL_Event& event, Input& input, glm::ivec2 pointsSize, glm::ivec2 pixelSize);

}  // namespace pv::render
