// VelmoraShaderColors: the front and back colours of the project's two-colour materials, and the
// operations that read and write them on a material ("_Color" and "_ColorBack").
// Depends on the renderer's materials.
#pragma once

#include "platform/engine/math.h"
#include "platform/render/material.h"

namespace palvex::tech_art {

struct VelmoraShaderColors {
  pv::Color front;
  pv::Color back;

  VelmoraShaderColors() = default;
  VelmoraShaderColors(const pv::Color& front, const pv::Color& back) : front(front), back(back) {}

  // Each colour by linear interpolation, value clamped to 0..1.
  static VelmoraShaderColors Lerp(const VelmoraShaderColors& a, const VelmoraShaderColors& b, float value);
  // Each colour by linear interpolation, value as it is (beyond 0..1 extrapolates).
  static VelmoraShaderColors LerpUnclamped(const VelmoraShaderColors& a, const VelmoraShaderColors& b, float value);
  bool operator==(const VelmoraShaderColors&) const = default;
};

namespace VelmoraShaderExtensions {
VelmoraShaderColors GetColors(const pv::render::Material& material);
void SetColors(pv::render::Material& material, const VelmoraShaderColors& colors);
}  // namespace VelmoraShaderExtensions

}  // namespace palvex::tech_art
