// Currency names: a currency is an entry of UserInventory under one of these ids.
#pragma once

#include <string_view>

namespace palvex {

struct Currencies {
  static constexpr std::string_view COINS = "coins";
  static constexpr std::string_view KEYS = "keys";
  static constexpr std::string_view REWARD = "reward";
};

}  // namespace palvex
