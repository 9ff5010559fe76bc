// Small value helpers of the mini-games. Depends on the engine's math.
#pragma once

#include <cstdio>
#include <string>

#include "platform/engine/math.h"

namespace palvex::Utilities {

// 0..1 onto -1..1 (0 gives -1, 0.5 gives 0, 1 gives 1); values outside 0..1 are held at the ends.
inline float Convert01(float value) { return -1.0f + 2.0f * pv::math::Clamp01(value); }

// The index (0-based) of the entry that sub-level `subLevel` (1-based) plays among `count` entries
// taken in turn: sub-level 1 the first, `count` the last, `count` + 1 the first again.
inline int SubLevelIndex(int subLevel, int count) {
  int index = subLevel % count;
  return (index <= 0 ? index + count : index) - 1;
}

// A screen point as the mini-games' diagnostic lines write it: "(12.00, 34.50)".
inline std::string PointText(pv::Vec2 point) {
  char text[64];
  std::snprintf(text, sizeof text, "(%.2f, %.2f)", point.x, point.y);
  return text;
}

}  // namespace palvex::Utilities
