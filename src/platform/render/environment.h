// Scene-wide lighting and fog the lit shader reads: one directional light, an ambient colour and
// linear distance fog. Defaults give the game's soft, bright look.
#pragma once

#include <memory>

#include "platform/engine/math.h"
#include "platform/render/material.h"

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
  bool operator==(const Fog&) const = default;
};

struct Environment {
  Vec3 lightDirection = glm::normalize(Vec3(0.35f, -1.0f, 0.6f));  // the way the light travels
  Color lightColor{0.7f, 0.68f, 0.64f, 1};
  Color ambient{0.46f, 0.48f, 0.58f, 1};
  Fog fog;
  // Drawn, when set, by cameras that clear to the sky, in place of their own sky gradient: its
  // shader draws the full-screen triangle of Shader::FullScreenVertex() and reads pv_View and
  // pv_Projection for the view direction.
  std::shared_ptr<const Material> skybox;
  // The quality setting of how far shadows reach, in world units. The renderer draws no shadows of
  // its own; shaders and tools that fake them read it.
  float shadowDistance = 50;
  bool operator==(const Environment&) const = default;
};

}  // namespace pv::render
