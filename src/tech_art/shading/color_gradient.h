// ColorGradient: colours along 0..1, blended linearly between keys. Before the first key and after
// the last the end colours hold, so any parameter is clamped; a gradient without keys is white.
// Content: {"keys": [{"time": 0, "color": "#FF0000"}, {"time": 1, "color": "#0000FF"}]}.
// Depends on the engine's math and the content fields.
#pragma once

#include <vector>

#include "platform/assets/fields.h"
#include "platform/engine/math.h"

namespace palvex::tech_art {

struct ColorGradient {
  struct Key {
    float time = 0;
    pv::Color color;
    void VisitFields(pv::assets::FieldReader& f) { f("time", time)("color", color); }
  };

  std::vector<Key> keys;  // in ascending time

  pv::Color Evaluate(float t) const;
  // Keys out of order are a problem at the field.
  void VisitFields(pv::assets::FieldReader& f);
};

}  // namespace palvex::tech_art
