// The core of a tween of one value: read through a getter when the tween starts (after its
// delay), written through a setter every frame. Values: float, Vec2, Vec3, Vec4, Color (on straight
// lines) and Quat (the shortest way round). Eases that overshoot carry the value past its ends.
#pragma once

#include <functional>

#include "platform/engine/math.h"
#include "platform/tween/tween_core.h"

namespace pv::tween::detail {

inline float Interpolate(float a, float b, float t) { return a + (b - a) * t; }
inline Vec2 Interpolate(const Vec2& a, const Vec2& b, float t) { return a + (b - a) * t; }
inline Vec3 Interpolate(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; }
inline Vec4 Interpolate(const Vec4& a, const Vec4& b, float t) { return a + (b - a) * t; }
inline Color Interpolate(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
Quat Interpolate(const Quat& a, const Quat& b, float t);

template <typename V>
class ValueCore final : public TweenCore {
 public:
  ValueCore(std::function<V()> get, std::function<void(const V&)> set, V end)
      : get_(std::move(get)), set_(std::move(set)), end_(end) {}

 protected:
  void Begin() override { start_ = get_(); }
  void Render(double progress, int) override { set_(Interpolate(start_, end_, Evaluate(ease, float(progress)))); }

 private:
  std::function<V()> get_;
  std::function<void(const V&)> set_;
  V start_{};
  V end_;
};

}  // namespace pv::tween::detail
