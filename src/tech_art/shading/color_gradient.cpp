/*
 * Evaluate() finds the first key at or after t and blends from the key before it, which relies on
 * the order VisitFields() checks.
 */
#include "tech_art/shading/color_gradient.h"

#include <algorithm>

namespace palvex::tech_art {

pv::Color ColorGradient::Evaluate(float t) const {
  if (keys.empty()) return pv::Color::White();
  t = pv::math::Clamp01(t);
  if (t <= keys.front().time) return keys.front().color;
  for (size_t i = 1; i < keys.size(); ++i) {
    if (t <= keys[i].time) {
      const Key& a = keys[i - 1];
      const Key& b = keys[i];
      return pv::Lerp(a.color, b.color, pv::math::InverseLerp(a.time, b.time, t));
    }
  }
  return keys.back().color;
}

void ColorGradient::VisitFields(pv::assets::FieldReader& f) {
  f("keys", keys);
  // Equal times pass, which allows a hard step: the shared time itself gives the first key's
  // colour, and later times blend from the last.
  if (!std::is_sorted(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; })) {
    f.Fail("keys: times must ascend");
  }
}

}  // namespace palvex::tech_art
