/*
 * Each function hands a component, a way to read and write one of its values, the end value and
 * the duration to tween::Property.
 */
#include "platform/canvas/canvas_tweens.h"

#include "platform/canvas/canvas_group.h"
#include "platform/canvas/image.h"
#include "platform/canvas/rect_transform.h"
#include "platform/tween/property_tweens.h"

namespace pv::canvas {

tween::Tween FillAmount(Image& image, float end, float duration) {
  return tween::Property(image, &Image::fillAmount, &Image::SetFillAmount, end, duration);
}

tween::Tween GraphicColor(Graphic& graphic, const Color& end, float duration) {
  // The lambdas write the colour field directly, whereas FillAmount and AnchoredPosition write
  // through their component's setters, so whatever those setters do happens during the tween too.
  return tween::Property(graphic, [](Graphic& g) { return g.color; }, [](Graphic& g, const Color& c) { g.color = c; }, end,
                   duration);
}

tween::Tween GroupAlpha(CanvasGroup& group, float end, float duration) {
  return tween::Property(group, [](CanvasGroup& g) { return g.alpha; }, [](CanvasGroup& g, float a) { g.alpha = a; }, end,
                   duration);
}

tween::Tween AnchoredPosition(RectTransform& rect, Vec2 end, float duration) {
  return tween::Property(rect, &RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition, end, duration);
}

}  // namespace pv::canvas
