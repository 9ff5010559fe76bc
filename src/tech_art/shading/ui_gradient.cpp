/*
 * Recolours canvas vertices from their position in the graphic's rectangle: ModifyMesh normalises
 * each position and ColorAt turns it into a gradient parameter.
 */
#include "tech_art/shading/ui_gradient.h"

#include <algorithm>
#include <cmath>

#include "platform/assets/registry.h"

namespace palvex::tech_art {

pv::Color UIGradient::ColorAt(pv::Vec2 uv) const {
  // With direction 0 the sine is 0 and u drops out: v = 0.75 gives 0.5, and v = 0.25 gives -0.5.
  return gradient.Evaluate(std::sin(direction) * (2 * uv.x - 1) + std::cos(direction) * (2 * uv.y - 1));
}

void UIGradient::ModifyMesh(std::span<pv::canvas::CanvasVertex> vertices, const pv::canvas::Rect& screen) const {
  // An empty rectangle has no usable 0..1 place and would divide by zero, so the vertices keep
  // their colours.
  if (screen.width <= 0 || screen.height <= 0) return;
  for (pv::canvas::CanvasVertex& vertex : vertices) {
    pv::Vec2 uv((vertex.position.x - screen.x) / screen.width, (vertex.position.y - screen.y) / screen.height);
    pv::Color tint = ColorAt(uv);
    vertex.color = tint.WithAlpha(tint.a * vertex.color.a);
  }
}

void UIGradient::VisitFields(pv::assets::FieldReader& f) {
  f("gradient", gradient)("direction", direction);
  direction = std::clamp(direction, -pv::math::kPi, pv::math::kPi);
}

}  // namespace palvex::tech_art

PV_REGISTER_COMPONENT(palvex::tech_art::UIGradient, "UIGradient");
