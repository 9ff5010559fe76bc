#include "common_modules/input_movement/speed_curve.h"

#include <algorithm>

namespace palvex {

// Finds the two keys around x and blends their y values, after the early returns have dealt with
// an empty curve and the flat ends.
float SpeedCurve::Evaluate(float x) const {
  if (keys.empty()) return 0;
  if (!(x > keys.front().x)) return keys.front().y;  // also when x is not a number
  if (x >= keys.back().x) return keys.back().y;
  // Here x lies strictly between the end keys, so both neighbours exist; keys (0, 1) and (1, 0) at
  // x 0.25 give 0.75.
  auto next = std::upper_bound(keys.begin(), keys.end(), x, [](float v, const pv::Vec2& key) { return v < key.x; });
  const pv::Vec2& a = *(next - 1);
  const pv::Vec2& b = *next;
  return pv::math::Lerp(a.y, b.y, pv::math::InverseLerp(a.x, b.x, x));
}

}  // namespace palvex
