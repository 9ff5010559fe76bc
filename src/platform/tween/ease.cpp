/*
 * Maps tween progress to eased progress with one formula per curve, and converts eases to and from
 * their content names. Evaluate clamps its input and settles both ends before a switch picks the
 * formula; the power and bounce curves share helpers, with the in and in-out bounces mirrored from
 * the out form. Names and enum values are matched by position alone, so the name table must keep
 * the order of the enum.
 */
#include "platform/tween/ease.h"

#include <array>
#include <cmath>

#include "platform/engine/math.h"

namespace pv::tween {

namespace {

constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;
// Sine factors for the elastic curves: 10 * t repeats every 3, so a swing takes 0.3 of the
// progress; in the in-out form 20 * t repeats every 4.5, so it takes 0.225.
constexpr float kElastic = 2 * math::kPi / 3;
constexpr float kElasticInOut = 2 * math::kPi / 4.5f;

// Four parabolas that meet at height 1, where t is 1/d, 2/d and 2.5/d. The second, for example,
// starts at 0.25 + 0.75 = 1, dips to 0.75 at 1.5/d and is back at 1 at 2/d. Changing one offset or
// peak alone makes the curve jump.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  auto arc = [](float x, float peak) { return n * x * x + peak; };
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) return arc(t - 1.5f / d, 0.75f);
  if (t < 2.5f / d) return arc(t - 2.25f / d, 0.9375f);
  return arc(t - 2.625f / d, 0.984375f);
}

float Pow(float x, int n) {
  float r = 1;
  while (n-- > 0) r *= x;
  return r;
}
// In, out and in-out forms of the power curves t^n.
float InPower(float t, int n) { return Pow(t, n); }
float OutPower(float t, int n) { return 1 - Pow(1 - t, n); }
// The factor 2^(n-1) makes the halves meet: for n = 3 and t = 0.5 the first gives 4 * 0.125 = 0.5,
// and the second 1 - 1/2 = 0.5.
float InOutPower(float t, int n) { return t < 0.5f ? float(1 << (n - 1)) * Pow(t, n) : 1 - Pow(-2 * t + 2, n) / 2; }


}  // namespace

float Evaluate(Ease ease, float t) {
  t = math::Clamp01(t);
  // Every curve is pinned at both ends (expo and elastic would miss them by a hair).
  if (t == 0 || t == 1) return t;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * math::kPi / 2);
    case Ease::OutSine: return std::sin(t * math::kPi / 2);
    case Ease::InOutSine: return -(std::cos(math::kPi * t) - 1) / 2;
    case Ease::InQuad: return InPower(t, 2);
    case Ease::OutQuad: return OutPower(t, 2);
    case Ease::InOutQuad: return InOutPower(t, 2);
    case Ease::InCubic: return InPower(t, 3);
    case Ease::OutCubic: return OutPower(t, 3);
    case Ease::InOutCubic: return InOutPower(t, 3);
    case Ease::InQuart: return InPower(t, 4);
    case Ease::OutQuart: return OutPower(t, 4);
    case Ease::InOutQuart: return InOutPower(t, 4);
    case Ease::InQuint: return InPower(t, 5);
    case Ease::OutQuint: return OutPower(t, 5);
    case Ease::InOutQuint: return InOutPower(t, 5);
    case Ease::InExpo: return std::pow(2.f, 10 * t - 10);
    case Ease::OutExpo: return 1 - std::pow(2.f, -10 * t);
    case Ease::InOutExpo: return t < 0.5f ? std::pow(2.f, 20 * t - 10) / 2 : (2 - std::pow(2.f, -20 * t + 10)) / 2;
    case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
      return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
    // Below zero until t reaches kBack / (kBack + 1), about 0.63, so the value first pulls back:
    // at t = 0.5 it is about -0.09.
    case Ease::InBack: return (kBack + 1) * t * t * t - kBack * t * t;
    case Ease::OutBack: return 1 + (kBack + 1) * Pow(t - 1, 3) + kBack * (t - 1) * (t - 1);
    case Ease::InOutBack:
      return t < 0.5f ? (4 * t * t * ((kBackInOut + 1) * 2 * t - kBackInOut)) / 2
                      : ((2 * t - 2) * (2 * t - 2) * ((kBackInOut + 1) * (t * 2 - 2) + kBackInOut) + 2) / 2;
    case Ease::InElastic: return -std::pow(2.f, 10 * t - 10) * std::sin((10 * t - 10.75f) * kElastic);
    case Ease::OutElastic: return std::pow(2.f, -10 * t) * std::sin((10 * t - 0.75f) * kElastic) + 1;
    case Ease::InOutElastic:
      return t < 0.5f ? -(std::pow(2.f, 20 * t - 10) * std::sin((20 * t - 11.125f) * kElasticInOut)) / 2
                      : std::pow(2.f, -20 * t + 10) * std::sin((20 * t - 11.125f) * kElasticInOut) / 2 + 1;
    case Ease::InBounce: return 1 - OutBounce(1 - t);
    case Ease::OutBounce: return OutBounce(t);
    // Each half plays a whole bounce at double speed and half height: t = 0.25 gives (1 -
    // OutBounce(0.5)) / 2, about 0.117.
    case Ease::InOutBounce: return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
  }
  // Reached only by a value outside the enum, which then behaves as Linear.
  return t;
}

// A value outside the table throws std::out_of_range, because at() checks the index.
std::string_view ToString(Ease ease) { return kEaseNames.at(size_t(ease)); }

// The match is exact, including case: "InOutCubic" is found, "inoutcubic" gives nullopt.
std::optional<Ease> ParseEase(std::string_view name) {
  for (size_t i = 0; i < kEaseNames.size(); ++i) {
    if (kEaseNames[i] == name) return Ease(i);
  }
  return std::nullopt;
}

}  // namespace pv::tween
