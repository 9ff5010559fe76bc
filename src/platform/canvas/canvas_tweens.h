// Tweens of canvas values, bound to their component (they stop when it is destroyed, and
// tween::Kill(component) ends them): an image's fill amount, a graphic's colour, a canvas group's
// alpha and an element's anchored position.
// Depends on the tween library.
#pragma once

#include "platform/engine/math.h"
#include "platform/tween/tween.h"

namespace pv::canvas {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;

tween::Tween FillAmount(Image& image, float end, float duration);
tween::Tween GraphicColor(Graphic& graphic, const Color& end, float duration);
tween::Tween GroupAlpha(CanvasGroup& group, float end, float duration);
tween::Tween AnchoredPosition(RectTransform& rect, Vec2 end, float duration);

}  // namespace pv::canvas
