// Lets an editor-set field be an ease, written by its name ("InOutCubic"), as the curve a
// component or settings asset shapes its motion with. Include it where such a field is visited.
// Depends on ease.h; declares the content enum-name hook without pulling in the content code.
#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "platform/tween/ease.h"

namespace pv::assets {
template <typename E>
struct EnumNames;
}  // namespace pv::assets

template <>
struct pv::assets::EnumNames<pv::tween::Ease> {
  static constexpr auto values = [] {
    std::array<std::pair<pv::tween::Ease, std::string_view>, pv::tween::kEaseNames.size()> named{};
    for (size_t i = 0; i < named.size(); ++i) named[i] = {pv::tween::Ease(i), pv::tween::kEaseNames[i]};
    return named;
  }();
};
