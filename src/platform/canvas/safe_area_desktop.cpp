/*
 * Reports the whole screen as safe, with no insets.
 */
#include "platform/canvas/canvas_system.h"

namespace pv::canvas {

Rect DeviceSafeArea(Vec2 screenSize) { return {0, 0, screenSize.x, screenSize.y}; }

}  // namespace pv::canvas
