// ZoneLimits: a range of fork heights (in the fork's parent frame), both ends included. Editor-set
// per box template: the green (ideal) and the yellow (acceptable) zone. Depends on platform/assets.
#pragma once

#include "platform/assets/fields.h"

namespace palvex {

struct ZoneLimits {
  float minValue = 0;
  float maxValue = 0;

  void UpdateLimits(float min, float max) {
    minValue = min;
    maxValue = max;
  }
  bool Contains(float height) const { return minValue <= height && height <= maxValue; }

  void VisitFields(pv::assets::FieldReader& f) { f("minValue", minValue)("maxValue", maxValue); }
};

}  // namespace palvex
