// UIGradient: tints the graphics of its canvas object with a colour gradient. Each vertex takes the
// gradient at sin(direction)·(2u - 1) + cos(direction)·(2v - 1), where (u, v) is the vertex's place
// in the graphic's rectangle (0..1 from the bottom-left; for a full-texture image the same as its
// texture coordinates) and `direction` is in radians (0: bottom to top, π/2: left to right). The
// gradient clamps the parameter, so the lower half (direction 0) takes the gradient's start.
// The colour replaces the vertex's colour, keeping the graphic's alpha as a factor.
// Content fields: "gradient", "direction" (limited to -π..π).
// Depends on the canvas's mesh modifiers and ColorGradient.
#pragma once

#include "platform/assets/fields.h"
#include "platform/canvas/mesh_modifier.h"
#include "tech_art/shading/color_gradient.h"

namespace palvex::tech_art {

class UIGradient : public pv::canvas::MeshModifier {
 public:
  ColorGradient gradient;
  float direction = 0;

  // The gradient's colour for a point at (u, v) of the rectangle.
  pv::Color ColorAt(pv::Vec2 uv) const;
  void ModifyMesh(std::span<pv::canvas::CanvasVertex> vertices, const pv::canvas::Rect& screen) const override;

  void VisitFields(pv::assets::FieldReader& f);
};

}  // namespace palvex::tech_art
