/*
 * Blends pairs of colours and copies them to and from a material's two colour properties; Lerp
 * limits the factor and hands the work to LerpUnclamped.
 */
#include "tech_art/shading/velmora_shader_colors.h"

namespace palvex::tech_art {

VelmoraShaderColors VelmoraShaderColors::Lerp(const VelmoraShaderColors& a, const VelmoraShaderColors& b, float value) {
  return LerpUnclamped(a, b, pv::math::Clamp01(value));
}

VelmoraShaderColors VelmoraShaderColors::LerpUnclamped(const VelmoraShaderColors& a, const VelmoraShaderColors& b,
                                                       float value) {
  // The factor goes through unchanged: from 0.2 to 0.4, a value of 1.5 gives 0.5, where the
  // clamped form stops at 0.4.
  return {pv::Lerp(a.front, b.front, value), pv::Lerp(a.back, b.back, value)};  // unclamped
}

VelmoraShaderColors VelmoraShaderExtensions::GetColors(const pv::render::Material& material) {
  return {material.GetColor("_Color"), material.GetColor("_ColorBack")};
}

void VelmoraShaderExtensions::SetColors(pv::render::Material& material, const VelmoraShaderColors& colors) {
  material.SetColor("_Color", colors.front);
  material.SetColor("_ColorBack", colors.back);
}

}  // namespace palvex::tech_art
