// An image: a sprite (or a solid colour without one) stretched over its rectangle, tinted by its
// colour. A filled image shows only a part of itself, `fillAmount` from 0 to 1: cut horizontally,
// vertically, or radially as a clock hand sweeping from the origin edge. Hit testing uses the whole
// rectangle, whatever the fill.
// A sliced image keeps the corners of its sprite's border at their size (a border pixel is
// `cornerScale` canvas units) and stretches the edges and the middle, so one small rounded sprite
// draws panels and buttons of any size; it draws whole (fill is for simple images), and a sprite
// without a border stretches as in a simple image.
// Depends on graphics, sprites and the nine-slice geometry.
#pragma once

#include <memory>

#include "platform/canvas/graphic.h"
#include "platform/canvas/sprite.h"

namespace pv::canvas {

class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced };
  enum class Fill { None, Horizontal, Vertical, Radial };
  // Where the fill starts. Horizontal: Left or Right; vertical: Bottom or Top; radial: the middle of
  // the edge the sweep starts at.
  enum class FillStart { Left, Right, Bottom, Top };

  std::shared_ptr<const Sprite> sprite;  // null: a solid rectangle of the colour
  Type type = Type::Simple;
  float cornerScale = 1;  // sliced: canvas units per border pixel
  Fill fill = Fill::None;
  FillStart fillStart = FillStart::Left;
  bool clockwise = true;  // the radial sweep's direction

  float fillAmount() const { return fillAmount_; }
  // Clamped to 0..1.
  void SetFillAmount(float amount) { fillAmount_ = math::Clamp01(amount); }

  void Populate(DrawList& list, const Rect& screen, Vec2 scale, Color color) const override;
  // The sprite's size in pixels.
  Vec2 preferredSize() const override;

  template <typename F>
  void VisitFields(F& f) {
    f("color", color)("raycastTarget", raycastTarget)("sprite", sprite)("type", type)("cornerScale", cornerScale);
    f("fill", fill)("fillStart", fillStart);
    f("clockwise", clockwise)("fillAmount", fillAmount_);
  }

 private:
  void PopulateRadial(DrawList& list, const Rect& screen, const Rect& uv, Color color) const;
  void PopulateSliced(DrawList& list, const Rect& screen, Vec2 scale, Color color) const;
  float fillAmount_ = 1;
};

}  // namespace pv::canvas
