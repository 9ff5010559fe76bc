// BoxType: the colours of the sorting game's boxes, stored as 32-bit numbers. None marks an empty
// place in a pallet's startup list. What a colour looks like in play (its material and its symbol
// for colour-blind players) comes from its box template, not from here.
// Depends on platform/assets (names in content).
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

#include "platform/assets/fields.h"

namespace palvex {

enum class BoxType : std::int32_t {
  None = 0,
  Red = 1,
  Green = 2,
  Blue = 3,
  Yellow = 4,
};

}  // namespace palvex

template <>
struct pv::assets::EnumNames<palvex::BoxType> {
  static constexpr std::pair<palvex::BoxType, std::string_view> values[] = {
      {palvex::BoxType::None, "None"},   {palvex::BoxType::Red, "Red"},       {palvex::BoxType::Green, "Green"},
      {palvex::BoxType::Blue, "Blue"},   {palvex::BoxType::Yellow, "Yellow"},
  };
};
