// Layout checks as a player sees the screen: every drawn canvas part (what its clips let through)
// inside the screen, and each label's text, as it is drawn (wrapped and shrunk where the label says),
// inside the label's box (text is not clipped, so a longer line spills over its panel). Failures are
// gtest expectations naming the part's path below its canvas.
#pragma once

#include <glm/vec2.hpp>

#include "platform/canvas/canvas_system.h"
#include "platform/engine/scene_object.h"

namespace palvex::testing {

// 16:9, 19.5:9 and 20:9 phones, and a denser 16:9 one.
inline constexpr glm::ivec2 kPhoneScreens[] = {{540, 960}, {540, 1170}, {540, 1200}, {720, 1280}};

// Checks every drawn part below `root`, or of every canvas when `root` is null; at least one must be drawn.
void ExpectFits(pv::canvas::CanvasSystem& canvases, const pv::SceneObject* root = nullptr);

}  // namespace palvex::testing
