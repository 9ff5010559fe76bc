// Names of an enum's values as written in content. Specialise next to the enum (a module below the
// content code includes only this header):
//   template <> struct pv::assets::EnumNames<Ease> {
//     static constexpr std::pair<Ease, std::string_view> values[] = {{Ease::Linear, "Linear"}, ...};
//   };
// Depends on nothing.
#pragma once

#include <string_view>
#include <utility>

namespace pv::assets {

template <typename E>
struct EnumNames;

}  // namespace pv::assets
