// Lets an editor-set field be an ease, written by its name ("InOutCubic"), as the curve a
// component or settings asset shapes its motion with. Include it where such a field is visited.
// Depends on ease.h and the content enum-name hook (not the content code).
#pragma once

#include <array>

#include "platform/assets/enum_names.h"
#include "platform/tween/ease.h"

template <>
struct pv::assets::EnumNames<pv::tween::Ease> {
  static constexpr auto values = [] {
    std::array<std::pair<pv::tween::Ease, std::string_view>, pv::tween::kEaseNames.size()> named{};
    for (size_t i = 0; i < named.size(); ++i) named[i] = {pv::tween::Ease(i), pv::tween::kEaseNames[i]};
    return named;
  }();
};
