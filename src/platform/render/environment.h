// Scene-wide lighting and fog the lit shader reads: one directional light, an ambient colour and
// linear distance fog. Defaults give the game's soft, bright look.
#pragma once

#include "platform/engine/math.h"

namespace pv::render {

struct Fog {
  bool enabled = false;  // also switches the FOG keyword on for every shader that has it
  Color color{0.8f, 0.88f, 1, 1};
  float start = 20;      // world units from the camera where fog begins
  float end = 80;        // where it is full

  template <typename F>
  void VisitFields(F& f) {
    f("enabled", enabled)("color", color)("start", start)("end", end);
  }
};

struct Environment {
  Vec3 lightDirection = glm::normalize(Vec3(0.35f, -1.0f, 0.6f));  // the way the light travels
  Color lightColor{0.7f, 0.68f, 0.64f, 1};
  Color ambient{0.46f, 0.48f, 0.58f, 1};
  Fog fog;
};

}  // namespace pv::render
