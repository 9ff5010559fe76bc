// SpeedCurve: a curve over 0..1 through its keys ([x, y] points by ascending x), straight between
// them and flat beyond the first and the last; a curve without keys is 0 everywhere.
// Depends on platform/assets (fields).
#pragma once

#include <vector>

#include "platform/assets/fields.h"
#include "platform/engine/math.h"

namespace palvex {

struct SpeedCurve {
  std::vector<pv::Vec2> keys;

  float Evaluate(float x) const;
  void VisitFields(pv::assets::FieldReader& f) { f("keys", keys); }
};

}  // namespace palvex
