// Composite formatting with numbered placeholders, as the game's fixed texts are written:
// Format("LEVEL {0}", 3) == "LEVEL 3". A placeholder without an argument is kept as written.
#pragma once

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace pv {

namespace detail {
std::string FormatStrings(std::string_view pattern, const std::vector<std::string>& args);

template <typename T>
std::string ToText(const T& value) {
  if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    return std::string(std::string_view(value));
  } else if constexpr (std::is_same_v<T, bool>) {
    return value ? "True" : "False";
  } else {
    std::ostringstream out;
    out << value;
    return out.str();
  }
}
}  // namespace detail

template <typename... Args>
std::string Format(std::string_view pattern, const Args&... args) {
  return detail::FormatStrings(pattern, {detail::ToText(args)...});
}

}  // namespace pv
