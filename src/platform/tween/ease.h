// Ease curves: map the progress of a tween (0..1) to the progress of its value. Every curve starts
// at 0 and ends at 1; back and elastic overshoot in between. The default is OutQuad.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace pv::tween {

enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

constexpr Ease kDefaultEase = Ease::OutQuad;

// The curve at progress t (clamped to 0..1).
float Evaluate(Ease ease, float t);

// Names as written in content ("InOutCubic"), in the order of the enum.
inline constexpr std::array<std::string_view, 31> kEaseNames = {
    "Linear",    "InSine",     "OutSine",      "InOutSine",  "InQuad",     "OutQuad",      "InOutQuad",
    "InCubic",   "OutCubic",   "InOutCubic",   "InQuart",    "OutQuart",   "InOutQuart",   "InQuint",
    "OutQuint",  "InOutQuint", "InExpo",       "OutExpo",    "InOutExpo",  "InCirc",       "OutCirc",
    "InOutCirc", "InBack",     "OutBack",      "InOutBack",  "InElastic",  "OutElastic",   "InOutElastic",
    "InBounce",  "OutBounce",  "InOutBounce",
};

std::string_view ToString(Ease ease);
std::optional<Ease> ParseEase(std::string_view name);

}  // namespace pv::tween
