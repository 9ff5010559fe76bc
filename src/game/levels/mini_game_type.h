// MiniGameType: the kind of a mini-game. Its number is also the mini-game's Id and prefixes its
// keys in the profile; analytics turns it into a level identifier. Depends on platform/assets
// (names in content).
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

#include "platform/assets/fields.h"

namespace palvex {

enum class MiniGameType : std::int32_t {
  None = 0,
  Sorting = 1,
  LoadingForklift = 2,
  LiftingForklift = 3,
  Driver = 4,
};

}  // namespace palvex

template <>
struct pv::assets::EnumNames<palvex::MiniGameType> {
  static constexpr std::pair<palvex::MiniGameType, std::string_view> values[] = {
      {palvex::MiniGameType::None, "None"},
      {palvex::MiniGameType::Sorting, "Sorting"},
      {palvex::MiniGameType::LoadingForklift, "LoadingForklift"},
      {palvex::MiniGameType::LiftingForklift, "LiftingForklift"},
      {palvex::MiniGameType::Driver, "Driver"},
  };
};
