// AppVersion: an application version of two to four dot-separated non-negative integers (major,
// minor, build, revision). Versions compare component by component; a missing component is lower
// than any present one, so "1.2" < "1.2.0".
// Depends on nothing.
#pragma once

#include <compare>
#include <cstddef>
#include <string_view>
#include <vector>

namespace palvex {

struct AppVersion {
  std::vector<int> components;

  // Throws std::invalid_argument naming the text when it is not such a version.
  static AppVersion Parse(std::string_view text);

  // Spelled out: the browser build's C++ library has no <=> for std::vector yet.
  std::strong_ordering operator<=>(const AppVersion& other) const {
    for (std::size_t i = 0; i < components.size() && i < other.components.size(); ++i) {
      if (components[i] != other.components[i]) return components[i] <=> other.components[i];
    }
    return components.size() <=> other.components.size();
  }
  bool operator==(const AppVersion&) const = default;
};

}  // namespace palvex
