// Small value helpers of the mini-games. Depends on the engine's math.
#pragma once

#include "platform/engine/math.h"

namespace palvex::Utilities {

// 0..1 onto -1..1 (0 gives -1, 0.5 gives 0, 1 gives 1); values outside 0..1 are held at the ends.
inline float Convert01(float value) { return -1.0f + 2.0f * pv::math::Clamp01(value); }

}  // namespace palvex::Utilities
