// A ray in world space: an origin and a unit direction. Cameras make them from screen points for
// pointer routing; physics casts them.
#pragma once

#include "platform/engine/math.h"

namespace pv::render {

struct Ray {
  Vec3 origin{0, 0, 0};
  Vec3 direction{0, 0, 1};

  Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace pv::render
